#pragma once
// The built zepra program run in a pseudo-terminal, typed at as a person does.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <sys/types.h>

class Terminal {
public:
    // Variables set for the program beyond HOME; one set to null is removed.
    using Environment = QList<QPair<const char*, const char*>>;

    // zepra `arguments`, with HOME set to `home`, on a screen of `rows` by
    // 80 (0: a terminal that tells no size).
    Terminal(const QString& home, const QStringList& arguments, const Environment& environment = {}, unsigned short rows = 0);
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    void Type(const QByteArray& keys);
    // Reads until the screen has shown `text` (true), or 20 s have passed.
    bool WaitFor(const QString& text);
    // The exit status once it has ended, -1 if it does not within 20 s.
    int Ended();
    const QString& Screen() const { return screen_; }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    QString screen_;
};
