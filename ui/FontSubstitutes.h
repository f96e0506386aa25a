#pragma once

namespace resivo {

// The main window and the About dialog ask for the Windows faces by name; this maps each name
// to the closest faces a desktop without them usually has, so every widget keeps asking for the
// original name.
class FontSubstitutes {
public:
    static void Install();
};

} // namespace resivo
