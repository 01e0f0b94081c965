/*
 * Chooses the concrete generator class from the kind and calls that class's own save with the
 * options unchanged, returning its result as it is.
 */
#include "gui/anim/RenderAnimation.h"

#include "core/anim/clouds/BlinkingCloudsGen.h"
#include "core/anim/clouds/FlowingCloudsGen.h"
#include "core/anim/picture/DynamicPictureGen.h"
#include "core/anim/stripes/MovingStripesGen.h"
#include "core/anim/stripes/RotatingStripesGen.h"

namespace plaxon {

Result<SaveSummary> renderAnimation(GeneratorBase& generator, AnimationKind kind,
                                    const SaveOptions& options) {
    // The kind must match the generator's real type: a dynamic_cast to a reference throws
    // std::bad_cast on a mismatch, so that case does not come back as an Error.
    switch (kind) {
        case AnimationKind::MovingStripes:
            return dynamic_cast<MovingStripesGen&>(generator).save(options);
        case AnimationKind::RotatingStripes:
            return dynamic_cast<RotatingStripesGen&>(generator).save(options);
        case AnimationKind::BlinkingClouds:
            return dynamic_cast<BlinkingCloudsGen&>(generator).save(options);
        case AnimationKind::FlowingClouds:
            return dynamic_cast<FlowingCloudsGen&>(generator).save(options);
        case AnimationKind::DynamicPicture:
            return dynamic_cast<DynamicPictureGen&>(generator).save(options);
        case AnimationKind::None:
            break;
    }
    // Reached for None, which leaves the switch without touching the generator.
    return Error{"There is no animation to render"};
}

}  // namespace plaxon
