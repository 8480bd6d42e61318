#pragma once

namespace ivra::whiteboard {

// Lessons come from the server: what one lesson can make is capped far above any real lesson,
// so a broken or hostile answer cannot grow the board (and the time to lay it out) without end.
// docs/whiteboard-render.md lists them.
inline constexpr int kMaxSteps = 300;
inline constexpr int kMaxBlocksPerStep = 40;
inline constexpr int kMaxListItems = 60; // bullets, flow nodes, table cells per row
inline constexpr int kMaxTableRows = 60;
inline constexpr int kMaxTableColumns = 12;
inline constexpr int kMaxDoodles = 24;
inline constexpr int kMaxTextLength = 4000; // UTF-16 code units per text
// What a figure block hands its figure: items per list, members per map, levels of nesting.
inline constexpr int kMaxFigureItems = 200;
inline constexpr int kMaxFigureMembers = 64;
inline constexpr int kMaxFigureDepth = 6;
// Budgets that bound memory with every cap above filled at once: the steps of a lesson past its
// text budget are left out, and a board past its ink budget lays out no further blocks.
inline constexpr int kMaxLessonTextUnits = 200000; // UTF-16 code units of all texts of a lesson
inline constexpr int kMaxBoardInkItems = 20000; // ink items on one board

} // namespace ivra::whiteboard
