# Font metrics measure with SDL2_ttf; pictures decode through SDL2_image.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
target_link_libraries(platform_ui PUBLIC PkgConfig::SDL2TTF PkgConfig::SDL2IMAGE)
