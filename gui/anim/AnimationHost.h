#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/anim/AnimationKind.h"
#include "core/anim/GeneratorBase.h"
#include "core/base/Status.h"
#include "core/design/Design.h"
#include "core/save/SaveOptions.h"

namespace plaxon {

class TablePage;

// What an animation dialog needs of the table it animates: a place for the generator it makes,
// which kind is active, the table itself, the program's data and a way to show the result.
class AnimationHost {
public:
    virtual ~AnimationHost() = default;

    // The generator of `kind` the table keeps, made active; a fresh one with its defaults,
    // adopted as below, when there is none yet.
    template <class Generator>
    Generator& generatorFor(AnimationKind kind) {
        if (auto* kept = dynamic_cast<Generator*>(generator(kind))) {
            setCurrentKind(kind);
            return *kept;
        }
        auto fresh = std::make_unique<Generator>();
        Generator& made = *fresh;
        adoptGenerator(kind, std::move(fresh));
        return made;
    }
    // The generator of `kind` kept with the table, or nothing before its first dialog.
    virtual GeneratorBase* generator(AnimationKind kind) const = 0;
    // Gives `generator` the table's working paths and keeps it as the generator of `kind`,
    // replacing the one before it; it becomes the active one.
    virtual void adoptGenerator(AnimationKind kind, std::unique_ptr<GeneratorBase> generator) = 0;
    // None: no animation is active.
    virtual void setCurrentKind(AnimationKind kind) = 0;
    // The open dialog of `kind` goes once its handler has returned; its generator stays.
    virtual void releaseAnimationDialog(AnimationKind kind) = 0;

    virtual TablePage& table() = 0;
    // The program's data folder (cell patterns, previews), ending in '/'.
    virtual const std::string& programDirectory() const = 0;
    // Every window of the table reloads its preview.
    virtual void reloadPreview() = 0;
    // The user changed a setting or rendered the animation anew.
    virtual void designChanged() = 0;
    // The cell pattern the user confirmed last; nothing for "No Cell Pattern".
    virtual void cellPatternChosen(const std::optional<CellPatternSettings>& pattern) = 0;
    // The cell pattern the table has, which the chooser and the shape dialogs show first.
    virtual std::optional<CellPatternSettings> cellPattern() const { return std::nullopt; }
    // Runs `change`, whose edits are one step for Undo however many settings it changes (a
    // cell pattern and the animation size it forces).
    virtual void asOneStep(const std::function<void()>& change) { change(); }
    // Around each render of the working animation by `kind`'s generator, so that the design
    // remembers the settings the animation was made from and the page names what was written.
    virtual void aboutToRender(AnimationKind kind) = 0;
    virtual void rendered(AnimationKind kind, const Result<SaveSummary>& saved) = 0;
};

}  // namespace plaxon
