# Third-party libraries, all from Debian packages (see tools/debian-packages.txt).
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)

if(POLYTANK_WINDOWED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
endif()

if(POLYTANK_TESTS)
  find_package(GTest REQUIRED)
  find_package(box2d 2.4 REQUIRED)
endif()
if(POLYTANK_BENCH)
  find_package(benchmark REQUIRED)
  find_package(box2d 2.4 REQUIRED)
endif()

# Header-only libraries without CMake packages.
find_path(PCG_INCLUDE_DIR pcg_random.hpp REQUIRED)
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
find_path(CLI11_INCLUDE_DIR CLI/CLI.hpp REQUIRED)
