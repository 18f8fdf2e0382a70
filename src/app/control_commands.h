#pragma once

namespace orbyx {

// The ControlWindow's menu commands.
inline constexpr int cmdFileExit = 40001;
inline constexpr int cmdHelpAbout = 40033;
inline constexpr int cmdHelpGuide = 40034;
inline constexpr int cmdFileNew = 40036;
inline constexpr int cmdFileClose = 40037;
inline constexpr int cmdFileSaveAs = 40042;
inline constexpr int cmdFileOpenAndRun = 40043;
inline constexpr int cmdFileOpen = 40044;
inline constexpr int cmdFileSave = 40045;

// Menu commands of this program's own, numbered apart from those above.
inline constexpr int cmdViewDiagnostics = 40101;
inline constexpr int cmdFileExportFrames = 40102;
inline constexpr int cmdFileSavePicture = 40103;
inline constexpr int cmdEditUndo = 40111;
inline constexpr int cmdEditRedo = 40112;
inline constexpr int cmdFileResetToStart = 40113;
inline constexpr int cmdViewBodies = 40114;

// Its private command: wait for the views of a load.
inline constexpr int cmdAwaitViews = 1406;

}  // namespace orbyx
