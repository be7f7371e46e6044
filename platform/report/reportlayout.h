#pragma once
#include "platform/report/pagemodel.h"

class Report;

// Lays a report out on pages: runs the report's reaction, walks its dataset
// and places the bands, breaking pages where a detail no longer fits above
// the page footer.
PreparedReport LayOut(Report& report);
