#pragma once
#include "platform/base/langdispatcher.h"
#include "platform/db/database.h"
#include "platform/ui/imagelist.h"

#include <QObject>
#include <QPointer>

// The library's shared data module: its one database connection, the
// translation dispatcher and the stored image lists.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner);

    TsiLangDispatcher* siLangDispatcher_Main;
    TDatabase* Database1;
    TImageList* imageListVeiculos;
    TImageList* ImageListCheckListVeiculos;
    TImageList* ImageListPneus;
};

extern QPointer<TDataModule_Library> DataModule_Library;
