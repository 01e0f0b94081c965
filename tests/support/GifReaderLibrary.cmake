# The GIF reader on its own, without GoogleTest, so that the benchmark's gif-psnr composes
# frames with the same code as the tests; included from both, whichever comes first defines it.
include_guard(GLOBAL)

add_library(plaxon_gif_reader STATIC ${CMAKE_CURRENT_LIST_DIR}/GifReader.cpp)
target_link_libraries(plaxon_gif_reader PUBLIC plaxon_core PRIVATE plaxon_warnings GIF::GIF)
target_include_directories(plaxon_gif_reader PUBLIC ${PROJECT_SOURCE_DIR})
