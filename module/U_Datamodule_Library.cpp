/*
 * Builds the library's single data module. It holds a translation dispatcher with three named
 * languages and the database component, preloaded with its driver, database name and stored
 * connection parameters. It also holds three image lists of generated pictures. DBSync later
 * overwrites most of those parameters and sets the handle. Everything here has the module as its
 * parent, so deleting the module frees all of it.
 */
#include "module/U_Datamodule_Library.h"

#include <QPainter>

QPointer<TDataModule_Library> DataModule_Library;

namespace {
// The stored connection parameters, in their stored order. The server alias
// is resolved by the driver (ZEPRA_SERVER_ZEPRA names the server directory).
// A function, not a constant: the data module is made while the library
// loads, when the constants of other files may not be built yet.
QStringList StoredParams()
{
    // This list becomes Database1's parameters as it stands. DBSync then replaces or deletes every
    // entry named in its copy list, so after a sync only DEFAULT COMPANY keeps its stored value,
    // which EmpresaPadrao reads.
    return {
        QStringLiteral("SERVER NAME=ZEPRA"),
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=4096"),
        QStringLiteral("USER NAME=ZEPRA$ADMIN"),
        QStringLiteral("PASSWORD=ZPR4ADM"),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

// The stored pictures are artwork; simple drawings of the right size serve.
QPixmap Figura(QSize size, int numero)
{
    QPixmap figura(size);
    figura.fill(Qt::transparent);
    QPainter painter(&figura);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 2));
    painter.setBrush(Qt::lightGray);
    // Worked example for 260×150: the wheel unit is 37, the body is a 252×105 rectangle at (4,4),
    // and the wheel is a 70×70 circle at (52,72).
    const int roda = size.height() / 4;
    painter.drawRoundedRect(QRect(4, 4, size.width() - 8, size.height() - 8 - roda), 6, 6);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRect(size.width() / 5, size.height() - 4 - roda * 2, roda * 2 - 4, roda * 2 - 4));
    // The number drawn is the index plus one, so a list's pictures read 1 to count.
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QString::number(numero + 1));
    return figura;
}

TImageList* NovaListaDeImagens(QObject* owner, const QString& name, int count, QSize size)
{
    auto* list = new TImageList(size, owner);
    list->setObjectName(name);
    list->SetDrawTransparent(true);
    // Pictures are added in index order, so picture i of a list sits at position i.
    for (int i = 0; i < count; ++i) list->Add(Figura(size, i));
    return list;
}
}

TDataModule_Library::TDataModule_Library(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));

    siLangDispatcher_Main = new TsiLangDispatcher(this);
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    siLangDispatcher_Main->SetLangNames({QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")});
    // The module starts on language 1, the first of the three names; DBSync may switch it from the
    // host's LANGUAGE parameter.
    siLangDispatcher_Main->SetActiveLanguage(1);

    Database1 = new TDatabase(this, Session());
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->SetDatabaseName(QStringLiteral("data_base"));
    Database1->SetDriverName(QStringLiteral("ORACLE"));
    // The assignment replaces any parameters the component had before.
    Database1->Params() = NameValueList(StoredParams());

    // The two vehicle lists hold 30 pictures of 260×150 each, and the tire list holds 2 pictures
    // of 48×70.
    imageListVeiculos = NovaListaDeImagens(this, QStringLiteral("imageListVeiculos"), 30, QSize(260, 150));
    ImageListCheckListVeiculos = NovaListaDeImagens(this, QStringLiteral("ImageListCheckListVeiculos"), 30, QSize(260, 150));
    ImageListPneus = NovaListaDeImagens(this, QStringLiteral("ImageListPneus"), 2, QSize(48, 70));
}
