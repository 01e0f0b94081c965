#pragma once

namespace plaxon {

// Asks the allocator to keep freed memory for the next frame instead of handing it back to the
// system at once. The encoders allocate and free their working buffers for every frame; given
// back each time, the same pages are faulted in and cleared again, which cost WebP saves a
// third of their CPU. For the whole process: call once at start-up.
void keepFreedMemoryForReuse();

}  // namespace plaxon
