# --- platform/net benches (bench_codec, bench_roundtrip) ---
if(TARGET bench_codec)
  # msgpack-cxx is header-only; it is only the comparison, so the bench builds without it.
  find_path(CASINO_MSGPACK_INCLUDE msgpack.hpp)
  if(CASINO_MSGPACK_INCLUDE)
    target_compile_definitions(bench_codec PRIVATE MSGPACK_NO_BOOST)
  else()
    target_compile_definitions(bench_codec PRIVATE CASINO_NO_MSGPACK)
  endif()
endif()
if(TARGET bench_roundtrip)
  # The game peer lives in test_support; without the tests it is built in directly.
  if(TARGET test_support)
    target_link_libraries(bench_roundtrip PRIVATE test_support)
  else()
    target_sources(bench_roundtrip PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/GamePeer.cpp)
  endif()
endif()
# --- end platform/net benches ---
# --- lobby benches: the lobby screen comes from the source tree's resources ---
foreach(bench bench_main_loop bench_lobby_draw bench_room_list_draw bench_slot bench_table_draw
              bench_tienlen_frame bench_poker_frame bench_xocdia_frame bench_draw_cost)
  if(TARGET ${bench})
    target_compile_definitions(${bench} PRIVATE
      CASINO_SOURCE_RESOURCES="${PROJECT_SOURCE_DIR}/resources")
  endif()
endforeach()
# --- end lobby benches ---
