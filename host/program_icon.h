#pragma once
#include <QIcon>

// The program's icon, the tire of packaging/zepra.svg, drawn here so that the
// windows carry it without an SVG renderer: the taskbar shows it rather than
// a generic one.
QIcon ProgramIcon();
