/*
 * Checks the company routines NomeEmpresa, LogotipoEmpresa, EmpresaPadrao and DataHoraServidor
 * against the fixture's database. Most tests call Sync first, which makes Database1 use the host's
 * handle. They then change rows in ZEPRA_FIS.EMPRESA or ZEPRA.SERVIDOR_PARAMETRO through Execute
 * and check each routine's answer for every entry of a case table. The logo cases wrap the demo
 * bitmap in good and bad eight-byte headers, cut it short, or replace it with other content, and
 * every logo that loads must match the bare bitmap pixel for pixel. The last two tests skip Sync,
 * covering the data module's own login and what each routine does when it cannot log in.
 */
#include "module/Biblioteca.h"
#include "module/U_Datamodule_Library.h"
#include "module/U_RotinasServidor.h"
#include "server/company_logo.h"
#include "tests/support/libraryfixture.h"

#include <QBuffer>
#include <QtEndian>

namespace {

// The header older clients wrote in front of a stored logo.
QByteArray Header(quint16 count, quint16 type, quint32 size)
{
    // Lays out three little-endian fields: the count in bytes 0–1, the type in bytes 2–3 and the
    // size in bytes 4–7. For example, Header(1, 0x0100, n) starts 01 00 00 01.
    QByteArray header(8, '\0');
    auto* bytes = reinterpret_cast<uchar*>(header.data());
    qToLittleEndian(count, bytes);
    qToLittleEndian(type, bytes + 2);
    qToLittleEndian(size, bytes + 4);
    return header;
}

// Encodes the image as PNG in memory, giving a valid image that is not a bitmap.
QByteArray Png(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Both sides of a logo comparison go through this, so a difference in pixel format alone cannot
// fail the check.
QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// A bitmap whose header announces another width and height.
QByteArray WithSize(QByteArray bitmap, qint32 width, qint32 height)
{
    // Overwrites the width and height fields of the bitmap's info header, at byte offsets 18 and
    // 22. The pixel data is left as it was.
    qToLittleEndian(width, reinterpret_cast<uchar*>(bitmap.data()) + 18);
    qToLittleEndian(height, reinterpret_cast<uchar*>(bitmap.data()) + 22);
    return bitmap;
}

}  // namespace

TEST_F(LibraryTest, NomeEmpresaUpperCasesOnlyTheLettersAToZ)
{
    Sync();
    // Company 3 gets accented lower-case letters, digits and symbols, so the expected names show
    // that only a to z change case.
    Execute("UPDATE ZEPRA_FIS.EMPRESA SET RAZAO_SOCIAL = :1 WHERE CODIGO_EMPRESA = 3", {"ótica são joão & filhos - 2ª ÉPOCA"});

    // Code 99 matches no company and 1.5 is not a whole code, and both expect an empty name rather
    // than an error.
    const struct { double empresa; QString nome; } casos[] = {
        {1, "TRANSPORTES SERRA AZUL LTDA"},
        {2, "COMéRCIO DE PEçAS LTDA"},
        {3, "óTICA SãO JOãO & FILHOS - 2ª ÉPOCA"},
        {99, ""},
        {1.5, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.empresa);
        EXPECT_EQ(NomeEmpresa(caso.empresa), caso.nome);
    }
}

// Each content is stored as the current company's logo.
TEST_F(LibraryTest, LogotipoEmpresaLoadsABitmapWithOrWithoutTheHeader)
{
    Sync();
    const QByteArray bmp = ZepraServer::DemoLogo(false);
    const QImage expected = QImage::fromData(bmp, "BMP");
    ASSERT_FALSE(expected.isNull());
    // A correct header announces exactly the byte count of the bitmap that follows it.
    const quint32 rest = static_cast<quint32>(bmp.size());
    // Each row is 240 pixels at four bytes each, so ten rows are 9600 bytes.
    const QByteArray cut = bmp.left(bmp.size() - 240 * 4 * 10);   // ten rows short

    // Only two contents load: the bare bitmap, or a header with count 1, type 0x0100 and the exact
    // bitmap size. Every other change to the header, and every truncation, must yield no logo.
    const struct { const char* name; QVariant content; bool loads; } casos[] = {
        {"header", Header(1, 0x0100, rest) + bmp, true},
        {"no header", bmp, true},
        {"header with the wrong size", Header(1, 0x0100, rest + 1) + bmp, false},
        {"header of another type", Header(1, 0x0200, rest) + bmp, false},
        {"header counting two", Header(2, 0x0100, rest) + bmp, false},
        {"header alone", Header(1, 0x0100, 0), false},
        {"shorter than the header", bmp.left(7), false},
        {"empty", QByteArray(""), false},
        {"an image that is no bitmap", Png(expected), false},
        {"text", QStringLiteral("não é uma imagem").toUtf8(), false},
        {"bitmap cut short", cut, false},
        {"bitmap cut short behind the header", Header(1, 0x0100, static_cast<quint32>(cut.size())) + cut, false},
        {"bitmap one byte short", bmp.chopped(1), false},
        {"header announcing more pixels than any file holds", WithSize(bmp, 0x7fffffff, -0x7fffffff), false},
        {"null", QVariant(), false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.name);
        Execute("UPDATE ZEPRA_FIS.EMPRESA SET LOGOTIPO = :1 WHERE CODIGO_EMPRESA = 1", {caso.content});
        const std::unique_ptr<QImage> logo = LogotipoEmpresa();
        // Loading must match the table exactly. ASSERT ends the loop at the first case that
        // disagrees.
        ASSERT_EQ(logo != nullptr, caso.loads);
        if (logo) {
            EXPECT_EQ(Rgb(*logo), Rgb(expected));
        }
    }
}

// The server decides which company is current: 1 has the logo behind the
// header, 2 none, 3 the bare bitmap, and 99 does not exist.
TEST_F(LibraryTest, LogotipoEmpresaFollowsTheServersCurrentCompany)
{
    Sync();
    const struct { const char* empresa; bool loads; } casos[] = {{"2", false}, {"3", true}, {"99", false}, {"1", true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.empresa);
        // The current company is stored as text, so the codes in the table are strings.
        Execute("UPDATE ZEPRA.SERVIDOR_PARAMETRO SET VALOR = :1 WHERE NOME = 'EMPRESA_CORRENTE'", {caso.empresa});
        const std::unique_ptr<QImage> logo = LogotipoEmpresa();
        ASSERT_EQ(logo != nullptr, caso.loads);
        if (logo) {
            EXPECT_EQ(logo->size(), QSize(240, 80));
        }
    }
}

// The host's own DEFAULT COMPANY never reaches the data module.
TEST_F(LibraryTest, EmpresaPadraoIsTheStoredDefaultCompanyAsText)
{
    // The host's line says 7, but the answer is "1", the value Database1 keeps in its own
    // parameters.
    Sync(HostLines() << "DEFAULT COMPANY=7");
    QVariant empresa = EmpresaPadrao();
    EXPECT_EQ(empresa.typeId(), QMetaType::QString);
    EXPECT_EQ(empresa.toString(), "1");

    // Clearing the stored parameter still yields a QString, now empty, rather than a null variant.
    Database1().Params().SetValue("DEFAULT COMPANY", "");
    empresa = EmpresaPadrao();
    EXPECT_EQ(empresa.typeId(), QMetaType::QString);
    EXPECT_EQ(empresa.toString(), "");
}

TEST_F(LibraryTest, DataHoraServidorIsTheMachineClockShiftedByTheServer)
{
    Sync();
    // Starting at 23:30:15 on a leap day makes the offsets cross midnight and the month end. For
    // example, 86401 gives 2024-03-01 23:30:16, and 3600 gives 00:30:15 on the same date.
    const QDateTime agora(QDate(2024, 2, 29), QTime(23, 30, 15));
    Clock::SetFixed(agora);
    for (const int deslocamento : {0, 3600, -10800, 86401}) {
        SCOPED_TRACE(deslocamento);
        Execute("UPDATE ZEPRA.SERVIDOR_PARAMETRO SET VALOR = :1 WHERE NOME = 'RELOGIO_DESLOCAMENTO_SEGUNDOS'",
                {QString::number(deslocamento)});
        EXPECT_EQ(FromDateTime(DataHoraServidor()), agora.addSecs(deslocamento));
    }
}

// Before the first DBSync, Database1 logs in by itself with what it stores;
// the stored server alias is resolved through the environment.
TEST_F(LibraryTest, RoutinesBeforeDBSyncLogInWithTheStoredParameters)
{
    // Points the stored alias at the fixture's directory, so the library's own login can find the
    // database.
    qputenv("ZEPRA_SERVER_ZEPRA", dir.path().toLocal8Bit());
    Clock::SetFixed(QDateTime(QDate(2024, 5, 2), QTime(8, 0)));

    EXPECT_EQ(NomeEmpresa(1), "TRANSPORTES SERRA AZUL LTDA");
    ASSERT_TRUE(Database1().Connected());
    TDBHandle* propria = Database1().Handle();
    // A separate handle shows the routine logged in by itself instead of borrowing the host's
    // connection.
    EXPECT_NE(propria, host.Handle());
    EXPECT_NE(LogotipoEmpresa(), nullptr);
    EXPECT_EQ(EmpresaPadrao().toString(), "1");
    EXPECT_EQ(FromDateTime(DataHoraServidor()), QDateTime(QDate(2024, 5, 2), QTime(8, 0)));
    EXPECT_EQ(Database1().Handle(), propria) << "one login serves every routine";

    // The host's handle replaces the library's own connection.
    Sync();
    EXPECT_EQ(Database1().Handle(), host.Handle());
    EXPECT_EQ(NomeEmpresa(2), "COMéRCIO DE PEçAS LTDA");
}

// With the stored alias unresolved nothing can log in: two routines report
// it, the other two answer as if there were nothing to find.
TEST_F(LibraryTest, RoutinesThatCannotLogIn)
{
    // No environment variable resolves the alias here. The name and clock routines throw
    // EDatabaseError, while the logo comes back null and the default company comes back as an
    // empty string.
    EXPECT_THROW(NomeEmpresa(1), EDatabaseError);
    EXPECT_THROW(DataHoraServidor(), EDatabaseError);
    std::unique_ptr<QImage> logo;
    EXPECT_NO_THROW(logo = LogotipoEmpresa());
    EXPECT_EQ(logo, nullptr);
    QVariant empresa;
    EXPECT_NO_THROW(empresa = EmpresaPadrao());
    EXPECT_EQ(empresa.typeId(), QMetaType::QString);
    EXPECT_EQ(empresa.toString(), "");
    EXPECT_FALSE(Database1().Connected());
}
