#pragma once
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

// The names and contents of a directory's entries, to prove a failure left it as it was.
inline QByteArray DirectoryFingerprint(const QString& dir)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& name : QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        hash.addData(name.toUtf8());
        QFile file(QDir(dir).filePath(name));
        if (file.open(QIODevice::ReadOnly)) hash.addData(file.readAll());
    }
    return hash.result();
}
