#pragma once

// The hourglass cursor over the whole application while it lives; the
// normal cursor comes back however the scope is left.
class THourglass {
public:
    THourglass();
    ~THourglass();
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
};
