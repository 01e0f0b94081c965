#pragma once

namespace plaxon {

// Which form of a changed box an animation encoder writes: the box as it shows, or only its
// changes with the unchanged pixels clear. Both are encoded and the smaller kept; the form
// that lost is then left out for the next frames, since neighbouring frames change alike.
class FormTrial {
public:
    // Whether this frame encodes both forms. Otherwise the last winner alone is encoded, and
    // one frame of its lead is used up.
    bool bothDue() {
        if (framesLeft_ > 0) {
            --framesLeft_;
            return false;
        }
        return true;
    }

    // The outcome of a frame that encoded both forms.
    void record(bool changesWon) {
        changesWon_ = changesWon;
        framesLeft_ = kFramesWithoutLoser;
    }

    bool changesWon() const { return changesWon_; }

private:
    static constexpr int kFramesWithoutLoser = 7;

    bool changesWon_ = false;
    int framesLeft_ = 0;
};

}  // namespace plaxon
