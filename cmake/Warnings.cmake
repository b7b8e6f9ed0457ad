# Compiler flags shared by every Polytank target (not by third-party code).
add_library(polytank_flags INTERFACE)
target_compile_options(polytank_flags INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
# GCC 12 reports std::string assignments in optimised builds as overlapping copies (GCC bug
# 105329, a false positive); the warning stays on for other compilers.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(polytank_flags INTERFACE -Wno-restrict)
endif()
if(POLYTANK_WERROR)
  target_compile_options(polytank_flags INTERFACE -Werror)
endif()
if(POLYTANK_SANITIZE)
  target_compile_options(polytank_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
  target_link_options(polytank_flags INTERFACE -fsanitize=address,undefined)
endif()
if(POLYTANK_VALIDATION)
  target_compile_definitions(polytank_flags INTERFACE POLYTANK_VALIDATION=1)
endif()
target_compile_definitions(polytank_flags INTERFACE GLM_FORCE_CTOR_INIT
                           POLYTANK_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
