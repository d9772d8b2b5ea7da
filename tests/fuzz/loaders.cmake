# The model and image loaders as the game opens DATA/XFile and DATA/Sprite (the loaders' file also holds the
# texture upload, hence the renderer wrapper and its services).
set(TEXTURE_LOADER_SOURCES ${CMAKE_SOURCE_DIR}/src/gfx/TextureLoader.cpp ${CMAKE_SOURCE_DIR}/src/gfx/ImageSums.cpp
  ${CMAKE_SOURCE_DIR}/src/gfx/Render.cpp
  ${CMAKE_SOURCE_DIR}/src/gfx/FPSCounter.cpp ${CMAKE_SOURCE_DIR}/src/app/Services.cpp)
# (LoadXModel consults the parse-ahead workers, hence XModelAhead and its DecodeAhead helpers.)
tembrow_fuzzer(fuzz_model_loader ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_model_loader.cpp
  ${CMAKE_SOURCE_DIR}/src/gfx/XModelLoader.cpp ${CMAKE_SOURCE_DIR}/src/gfx/XModelAhead.cpp
  ${CMAKE_SOURCE_DIR}/src/gfx/DecodeAhead.cpp ${CMAKE_SOURCE_DIR}/src/gfx/Math.cpp ${TEXTURE_LOADER_SOURCES})
tembrow_fuzzer(fuzz_image_loader ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_image_loader.cpp ${TEXTURE_LOADER_SOURCES})
foreach(t fuzz_model_loader fuzz_image_loader)
  target_link_libraries(${t} PRIVATE glm::glm PkgConfig::STB)
endforeach()
find_package(Threads REQUIRED)
target_link_libraries(fuzz_model_loader PRIVATE PkgConfig::ASSIMP Threads::Threads)
