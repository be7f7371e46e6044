#pragma once
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QVector>

// A list of pictures of one size, as a window or data module stores them.
class TImageList : public QObject {
    Q_OBJECT
public:
    TImageList(QSize size, QObject* owner = nullptr) : QObject(owner), size_(size) {}

    QSize Size() const { return size_; }
    int Count() const { return static_cast<int>(images_.size()); }
    const QPixmap& Image(int index) const { return images_.at(index); }
    // The picture is scaled to the list's size.
    void Add(const QPixmap& picture);
    bool DrawTransparent() const { return drawTransparent_; }
    void SetDrawTransparent(bool transparent) { drawTransparent_ = transparent; }

private:
    QSize size_;
    QVector<QPixmap> images_;
    bool drawTransparent_ = false;
};
