#pragma once

namespace plaxon {

// Whether a committed file must reach the disk before the commit returns. Unsynced suits a
// working file rewritten on every keystroke: the rename still replaces it whole for its readers,
// and after a power loss it is written again from the document.
enum class Durability { Synced, Unsynced };

}  // namespace plaxon
