#pragma once

#include "cli/CliOptions.h"
#include "core/base/Status.h"
#include "core/design/Design.h"

namespace plaxon {

// The design the options describe: the --design file's (or the default one), with the
// animation chosen, the settings given and --tile or --fit-to-cell carried out on the size,
// every value as the setters hold it. Without a design file a pattern cut into the frames gives
// the animation the table's size unless a size is given, as the Cell Pattern command does.
// An error is the request's fault: options that do not apply or fit together, a bad design
// file, a picture or pattern file that is missing.
Result<Design> designFromOptions(const CliOptions& options);

}  // namespace plaxon
