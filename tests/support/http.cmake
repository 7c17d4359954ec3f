# The loopback HTTP server links Debian's compiled cpp-httplib. Its pkg-config
# file carries the feature defines the library was built with, which change the
# layout of its types, so it must come through pkg-config and not a bare -l.
# OpenSSL (a dependency of that package) makes the HTTPS server's certificate.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(TEST_OPENSSL REQUIRED IMPORTED_TARGET openssl)
target_link_libraries(test_support PRIVATE PkgConfig::CPPHTTPLIB PkgConfig::TEST_OPENSSL)
