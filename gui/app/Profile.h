#pragma once

#include <QStringList>
#include <string>

namespace plaxon {

// The main window's outer rectangle in screen pixels; right and bottom are exclusive.
struct PlacementRect {
    int left = 100;
    int top = 100;
    int right = 900;
    int bottom = 700;
};

// What the program reads from its profile (organisation "Wendmoor", application "Plaxon",
// group "1.0") at start-up; missing values take these defaults.
struct ProfileSettings {
    std::string directory;
    PlacementRect placement;
    bool maximized = true;
};

ProfileSettings readProfile();

// Written as the main window goes: "maximized" always, the rectangle only when not
// maximized, so a maximized exit keeps the last normal placement.
void writeWindowPlacement(bool maximized, const PlacementRect& rect);

// The recent-file list of the profile, newest first.
QStringList readRecentFiles(int count);
void writeRecentFiles(const QStringList& files);

}  // namespace plaxon
