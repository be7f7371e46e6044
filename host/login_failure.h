#pragma once
#include <QString>

// What a failure to reach or enter the server means, in Portuguese, with the
// technical text after it; any other failure's text as it is.
QString LoginFailureText(const QString& failure);
