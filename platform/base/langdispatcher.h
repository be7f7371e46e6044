#pragma once
#include <QObject>
#include <QStringList>

// The translation dispatcher: named languages numbered from 1 and the active one.
// Translation components linked to it would follow the active language.
class TsiLangDispatcher : public QObject {
    Q_OBJECT
public:
    explicit TsiLangDispatcher(QObject* owner = nullptr) : QObject(owner) {}

    const QStringList& LangNames() const { return langNames_; }
    void SetLangNames(const QStringList& names) { langNames_ = names; }
    int ActiveLanguage() const { return activeLanguage_; }
    void SetActiveLanguage(int language) { activeLanguage_ = language; }
    // The active language's name; empty when the number names none.
    QString LangName() const
    {
        return activeLanguage_ >= 1 && activeLanguage_ <= langNames_.size() ? langNames_[activeLanguage_ - 1] : QString();
    }

private:
    QStringList langNames_;
    int activeLanguage_ = 1;
};
