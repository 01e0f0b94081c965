#pragma once

namespace plaxon {

// Opens the null device on any of descriptors 0, 1 and 2 that the program was started without,
// so that no file it opens later takes one of them and gets its output or messages written
// into it. Called first thing in main().
void openMissingStandardStreams();

}  // namespace plaxon
