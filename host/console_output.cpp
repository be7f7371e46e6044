/*
 * PrintError flushes standard output first, so results already printed come before the error
 * message.
 */
#include "host/console_output.h"

#include <cstdio>

void PrintLine(const QString& line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
}

void PrintError(const QString& message)
{
    std::fflush(stdout);
    std::fputs((message + u'\n').toUtf8().constData(), stderr);
}
