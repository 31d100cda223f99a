# Every library comes from a Debian package installed by scripts/setup.sh.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)
find_package(glm REQUIRED)
find_package(Bullet REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

# Bullet's config exports plain variables; wrap them in one target.
add_library(mc_bullet INTERFACE)
target_include_directories(mc_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(mc_bullet INTERFACE BulletDynamics BulletCollision LinearMath)

# Recast/Detour ships plain libraries and headers.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
add_library(mc_recast INTERFACE)
target_include_directories(mc_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(mc_recast INTERFACE ${RECAST_LIB} ${DETOUR_LIB})

# Header-only libraries.
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
add_library(mc_tweeny INTERFACE)
target_include_directories(mc_tweeny SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
add_library(mc_stb INTERFACE)
target_include_directories(mc_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
