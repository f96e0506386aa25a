#pragma once

namespace resivo {

class TForm1;

// Builds the main window's components as its form description gives them: each one's kind,
// parent, object name, place, size and text, the settings that FormCreate leaves alone, the tab
// order and what a screen reader announces. FormCreate completes the start state afterwards.
class MainWindowComponents {
public:
    static void Build(TForm1 &form);

private:
    static void BuildTopFields(TForm1 &form);
    static void BuildPanel1(TForm1 &form);
    static void BuildMemos(TForm1 &form);
    static void BuildPanel2(TForm1 &form);
    static void BuildOverlays(TForm1 &form);
    static void SetTabOrder(TForm1 &form);
};

} // namespace resivo
