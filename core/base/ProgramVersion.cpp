#include "core/base/ProgramVersion.h"

namespace plaxon {

std::string_view programVersion() {
    return PLAXON_VERSION;
}

}  // namespace plaxon
