// The dialect the family's callers and administrators write, with the
// original server's answer to each statement, on both kinds of server.
// A case is a statement and the first value of its first row; a text
// answer "ORA-NNNNN..." is the refusal the statement gets; a statement that
// is no SELECT is run and answers the rows it touched.
#include "tests/contract/test_servers.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// A statement and what Check expects of it. A null QVariant means no value, and a text starting
// with ORA- is a refusal. A number is compared within a tolerance, a QDateTime as a date-time, and
// anything else as exact text.
struct DialectCase {
    const char* sql;
    QVariant answer;
};

// Builds an expected local date-time; hour, minute and second default to zero, which is midnight.
QDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Wraps a UTF-8 literal as a QString value so the case is checked as text, accented answers such
// as SÁB and MARÇO included.
QVariant Text(const char* text) { return QString::fromUtf8(text); }

// Int, LongLong and Double all count as numbers, so an expected int such as 1 matches a count that
// comes back as qint64 or double.
bool IsNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return true;
    default: return false;
    }
}

// Fixture for checking one statement after another, once for each server kind.
class DialectContract : public ServerTest {
protected:
    // What the server answers: the first value, the rows touched, or the refusal.
    QVariant Answer(const QString& sql)
    {
        // A refusal is caught and answered with its what() text, so Check compares it like any
        // other text.
        try {
            // A statement that does not start with SELECT, in any case, is executed, and its
            // answer is the number of rows touched; the INSERT and UPDATE cases expect 1.
            if (!sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) return connection_->Execute(sql, {});
            auto cursor = connection_->Select(sql, {});
            // A query that returns no rows answers an invalid QVariant, which Check reads as a
            // null answer.
            return cursor->Next() ? cursor->Value(0) : QVariant();
        } catch (const std::exception& failure) {
            return QString::fromUtf8(failure.what());
        }
    }

    // Runs every case in order on the one connection, so a row inserted by one case, such as D1 or
    // V1, is there for the cases after it.
    void Check(const QVector<DialectCase>& cases)
    {
        for (const DialectCase& c : cases) {
            const QString sql = QString::fromUtf8(c.sql);
            SCOPED_TRACE(c.sql);
            const QVariant got = Answer(sql);
            const QString expected = c.answer.toString();
            // The null test comes first because QVariant() gives an empty string, which would
            // otherwise fall through to the text comparison.
            if (c.answer.isNull()) {
                EXPECT_TRUE(got.isNull()) << got.toString().toStdString();
            } else if (expected.startsWith(QLatin1String("ORA-"))) {
                EXPECT_TRUE(got.toString().startsWith(expected)) << got.toString().toStdString();
            } else if (IsNumber(c.answer)) {
                // The tolerance is relative, 1e-9 of the expected value but never below 1e-9. For
                // 2 + 1/31, about 2.0323, the difference may reach about 2.03e-9; for 0 it may
                // reach 1e-9. The answer must itself be a number, so the text "13" would fail.
                EXPECT_TRUE(IsNumber(got) && std::fabs(got.toDouble() - c.answer.toDouble()) <= 1e-9 * std::max(1.0, std::fabs(c.answer.toDouble())))
                    << got.toString().toStdString();
            } else if (c.answer.typeId() == QMetaType::QDateTime) {
                // Dates are compared as QDateTime values, so the answer must convert to the same
                // instant.
                EXPECT_EQ(got.toDateTime(), c.answer.toDateTime()) << got.toString().toStdString();
            } else {
                // A text answer must be a QString, not a number that prints the same, as "12" from
                // 1 || 2 must be.
                EXPECT_EQ(got.typeId(), QMetaType::QString) << got.toString().toStdString();
                EXPECT_EQ(got.toString(), expected);
            }
        }
    }
};

// Date arithmetic is in days: + 0.5 gives 12:00, - 1/24 gives 23:00 the day before, and 01/03/2024
// - 1 is 29/02. A date minus a date gives days: 1.5 from 13/12 12:00 to 15/12 00:00, and 366
// across 2024. TO_CHAR uses Portuguese names, and without a format prints 13/12/24. DAY pads to 13
// characters, the length of SEGUNDA-FEIRA, and MONTH to 9, the length of FEVEREIRO. FM drops that
// padding and leading zeros, as in 5/3/2024.
TEST_P(DialectContract, Dates)
{
    // TO_DATE reads RR 24 as 2024 and 97 as 1997, and accepts '.' where the format has '/'. ROUND
    // to the day turns 15:30 up and 11:59 down. To the month it turns the 16th up and the 15th
    // down, and to the year it turns 1 July up. ADD_MONTHS keeps a last day last: 30/04 + 1 is
    // 31/05, and 29/02/2024 + 12 is 28/02/2025. MONTHS_BETWEEN is whole for two last days and
    // otherwise counts the extra days over 31: 2 + 1/31. NEXT_DAY from Friday 13/12 finds the next
    // Friday, the 20th.
    Check({
        {"SELECT COUNT(*) FROM DUAL WHERE SYSDATE + 1 > SYSDATE", 1},
        {"SELECT COUNT(*) FROM DUAL WHERE SYSDATE - 1 < SYSDATE", 1},
        {"SELECT TRUNC(SYSDATE) - TRUNC(SYSDATE) FROM DUAL", 0},
        {"SELECT TO_DATE('13/12/2024 15:30:00','DD/MM/YYYY HH24:MI:SS') FROM DUAL", At(2024, 12, 13, 15, 30)},
        {"SELECT TO_DATE('13/12/2024','DD/MM/YYYY') + 1 FROM DUAL", At(2024, 12, 14)},
        {"SELECT TO_DATE('13/12/2024','DD/MM/YYYY') + 0.5 FROM DUAL", At(2024, 12, 13, 12)},
        {"SELECT 1 + TO_DATE('13/12/2024','DD/MM/YYYY') FROM DUAL", At(2024, 12, 14)},
        {"SELECT TO_DATE('13/12/2024','DD/MM/YYYY') - 1/24 FROM DUAL", At(2024, 12, 12, 23)},
        {"SELECT TO_DATE('01/03/2024','DD/MM/YYYY') - 1 FROM DUAL", At(2024, 2, 29)},
        {"SELECT TO_DATE('15/12/2024','DD/MM/YYYY') - TO_DATE('13/12/2024 12:00','DD/MM/YYYY HH24:MI') FROM DUAL", 1.5},
        {"SELECT TO_DATE('01/01/2025','DD/MM/YYYY') - TO_DATE('01/01/2024','DD/MM/YYYY') FROM DUAL", 366},
        {"SELECT COUNT(*) FROM DUAL WHERE TO_DATE('13/12/2024','DD/MM/YYYY') < TO_DATE('02/01/2025','DD/MM/YYYY')", 1},
        {"SELECT COUNT(*) FROM DUAL WHERE TO_DATE('13/12/2024 10:00','DD/MM/YYYY HH24:MI') > TO_DATE('13/12/2024','DD/MM/YYYY')", 1},
        {"SELECT COUNT(*) FROM DUAL WHERE TO_DATE('13/12/2024','DD/MM/YYYY') = TO_DATE('2024-12-13','YYYY-MM-DD')", 1},
        {"SELECT TO_DATE('13/12/2024','DD/MM/YYYY') + TO_DATE('13/12/2024','DD/MM/YYYY') FROM DUAL", "ORA-00975"},
        {"SELECT 1 - TO_DATE('13/12/2024','DD/MM/YYYY') FROM DUAL", "ORA-00932"},
        // TO_CHAR of dates
        {"SELECT TO_CHAR(TO_DATE('13/12/2024 15:30:05','DD/MM/YYYY HH24:MI:SS'),'DD/MM/YYYY HH24:MI:SS') FROM DUAL", Text("13/12/2024 15:30:05")},
        {"SELECT TO_CHAR(TO_DATE('13/12/2024','DD/MM/YYYY')) FROM DUAL", Text("13/12/24")},
        {"SELECT TO_CHAR(TO_DATE('05/03/2024','DD/MM/YYYY'),'YY/MM/DD') FROM DUAL", Text("24/03/05")},
        {"SELECT TO_CHAR(TO_DATE('13/12/2024 15:30','DD/MM/YYYY HH24:MI'),'HH:MI AM') FROM DUAL", Text("03:30 PM")},
        {"SELECT TO_CHAR(TO_DATE('13/12/2024 09:05','DD/MM/YYYY HH24:MI'),'HH24\"h\"MI') FROM DUAL", Text("09h05")},
        {"SELECT TO_CHAR(TO_DATE('13/12/2024 00:10','DD/MM/YYYY HH24:MI'),'HH12:MI am') FROM DUAL", Text("12:10 am")},
        {"SELECT TO_CHAR(TO_DATE('13/12/2024','DD/MM/YYYY'),'DAY') FROM DUAL", Text("SEXTA-FEIRA  ")},
        {"SELECT TO_CHAR(TO_DATE('13/12/2024','DD/MM/YYYY'),'FMDay') FROM DUAL", Text("Sexta-feira")},
        {"SELECT TO_CHAR(TO_DATE('14/12/2024','DD/MM/YYYY'),'DY') FROM DUAL", Text("SÁB")},
        {"SELECT TO_CHAR(TO_DATE('15/12/2024','DD/MM/YYYY'),'Dy') FROM DUAL", Text("Dom")},
        {"SELECT TO_CHAR(TO_DATE('13/12/2024','DD/MM/YYYY'),'MON') FROM DUAL", Text("DEZ")},
        {"SELECT TO_CHAR(TO_DATE('13/02/2024','DD/MM/YYYY'),'mon') FROM DUAL", Text("fev")},
        {"SELECT TO_CHAR(TO_DATE('13/03/2024','DD/MM/YYYY'),'MONTH') FROM DUAL", Text("MARÇO    ")},
        {"SELECT TO_CHAR(TO_DATE('13/12/2024','DD/MM/YYYY'),'fmmonth') FROM DUAL", Text("dezembro")},
        {"SELECT TO_CHAR(TO_DATE('01/03/2024','DD/MM/YYYY'),'DD \"de\" FMMonth \"de\" YYYY') FROM DUAL", Text("01 de Março de 2024")},
        {"SELECT TO_CHAR(TO_DATE('05/03/2024','DD/MM/YYYY'),'FMDD/MM/YYYY') FROM DUAL", Text("5/3/2024")},
        {"SELECT TO_CHAR(TO_DATE('13/12/2024','DD/MM/YYYY'),'DD.MM.YYYY') FROM DUAL", Text("13.12.2024")},
        {"SELECT TO_CHAR(TO_DATE('13/12/2024','DD/MM/YYYY'),'XX') FROM DUAL", "ORA-01821"},
        // TO_DATE
        {"SELECT TO_DATE('13 dez 2024','DD MON YYYY') FROM DUAL", At(2024, 12, 13)},
        {"SELECT TO_DATE('13-DEZEMBRO-2024','DD-MONTH-YYYY') FROM DUAL", At(2024, 12, 13)},
        {"SELECT TO_DATE('13/12/24','DD/MM/RR') FROM DUAL", At(2024, 12, 13)},
        {"SELECT TO_DATE('13/12/97','DD/MM/RR') FROM DUAL", At(1997, 12, 13)},
        {"SELECT TO_DATE('13/12/2024') FROM DUAL", At(2024, 12, 13)},
        {"SELECT TO_DATE('13.12.2024','DD/MM/YYYY') FROM DUAL", At(2024, 12, 13)},
        {"SELECT TO_DATE('03:30 PM 13/12/2024','HH:MI AM DD/MM/YYYY') FROM DUAL", At(2024, 12, 13, 15, 30)},
        {"SELECT TO_DATE('00/00/0000','DD/MM/YYYY') FROM DUAL", "ORA-01847"},
        {"SELECT TO_DATE('32/01/2024','DD/MM/YYYY') FROM DUAL", "ORA-01847"},
        {"SELECT TO_DATE('10/13/2024','DD/MM/YYYY') FROM DUAL", "ORA-01843"},
        {"SELECT TO_DATE('10/10/0000','DD/MM/YYYY') FROM DUAL", "ORA-01841"},
        {"SELECT TO_DATE('31/02/2024','DD/MM/YYYY') FROM DUAL", "ORA-01839"},
        {"SELECT TO_DATE('10/10/2024 24:00','DD/MM/YYYY HH24:MI') FROM DUAL", "ORA-01850"},
        {"SELECT TO_DATE('10/10/2024 13:00','DD/MM/YYYY HH:MI') FROM DUAL", "ORA-01849"},
        {"SELECT TO_DATE('10/10/2024 10:60','DD/MM/YYYY HH24:MI') FROM DUAL", "ORA-01851"},
        {"SELECT TO_DATE('10/10/2024 10:00:60','DD/MM/YYYY HH24:MI:SS') FROM DUAL", "ORA-01852"},
        {"SELECT TO_DATE('ab/10/2024','DD/MM/YYYY') FROM DUAL", "ORA-01858"},
        {"SELECT TO_DATE('10/10/2024 10','DD/MM/YYYY') FROM DUAL", "ORA-01830"},
        {"SELECT TO_DATE('13 xyz 2024','DD MON YYYY') FROM DUAL", "ORA-01843"},
        {"SELECT TO_DATE('13/12/2024','DD/MM/YYYY QQQ') FROM DUAL", At(2024, 12, 13)},
        // TRUNC, ROUND and the month functions
        {"SELECT TRUNC(TO_DATE('13/12/2024 15:30','DD/MM/YYYY HH24:MI')) FROM DUAL", At(2024, 12, 13)},
        {"SELECT TRUNC(TO_DATE('13/12/2024 15:30','DD/MM/YYYY HH24:MI'),'MM') FROM DUAL", At(2024, 12, 1)},
        {"SELECT TRUNC(TO_DATE('13/12/2024 15:30','DD/MM/YYYY HH24:MI'),'YYYY') FROM DUAL", At(2024, 1, 1)},
        {"SELECT TRUNC(TO_DATE('13/12/2024 15:30','DD/MM/YYYY HH24:MI'),'HH24') FROM DUAL", At(2024, 12, 13, 15)},
        {"SELECT TRUNC(TO_DATE('13/11/2024','DD/MM/YYYY'),'Q') FROM DUAL", At(2024, 10, 1)},
        {"SELECT ROUND(TO_DATE('13/12/2024 15:30','DD/MM/YYYY HH24:MI')) FROM DUAL", At(2024, 12, 14)},
        {"SELECT ROUND(TO_DATE('13/12/2024 11:59','DD/MM/YYYY HH24:MI')) FROM DUAL", At(2024, 12, 13)},
        {"SELECT ROUND(TO_DATE('16/12/2024','DD/MM/YYYY'),'MM') FROM DUAL", At(2025, 1, 1)},
        {"SELECT ROUND(TO_DATE('15/12/2024','DD/MM/YYYY'),'MM') FROM DUAL", At(2024, 12, 1)},
        {"SELECT ROUND(TO_DATE('01/07/2024','DD/MM/YYYY'),'YYYY') FROM DUAL", At(2025, 1, 1)},
        {"SELECT TRUNC(TO_DATE('13/12/2024','DD/MM/YYYY'),'XX') FROM DUAL", "ORA-01899"},
        {"SELECT ADD_MONTHS(TO_DATE('31/01/2024','DD/MM/YYYY'),1) FROM DUAL", At(2024, 2, 29)},
        {"SELECT ADD_MONTHS(TO_DATE('30/04/2024','DD/MM/YYYY'),1) FROM DUAL", At(2024, 5, 31)},
        {"SELECT ADD_MONTHS(TO_DATE('15/01/2024 10:00','DD/MM/YYYY HH24:MI'),-2) FROM DUAL", At(2023, 11, 15, 10)},
        {"SELECT ADD_MONTHS(TO_DATE('29/02/2024','DD/MM/YYYY'),12) FROM DUAL", At(2025, 2, 28)},
        {"SELECT MONTHS_BETWEEN(TO_DATE('15/03/2024','DD/MM/YYYY'),TO_DATE('15/01/2024','DD/MM/YYYY')) FROM DUAL", 2},
        {"SELECT MONTHS_BETWEEN(TO_DATE('31/03/2024','DD/MM/YYYY'),TO_DATE('29/02/2024','DD/MM/YYYY')) FROM DUAL", 1},
        {"SELECT MONTHS_BETWEEN(TO_DATE('16/03/2024','DD/MM/YYYY'),TO_DATE('15/01/2024','DD/MM/YYYY')) FROM DUAL", 2 + 1.0 / 31},
        {"SELECT MONTHS_BETWEEN(TO_DATE('15/01/2024','DD/MM/YYYY'),TO_DATE('15/03/2024','DD/MM/YYYY')) FROM DUAL", -2},
        {"SELECT LAST_DAY(TO_DATE('10/02/2024','DD/MM/YYYY')) FROM DUAL", At(2024, 2, 29)},
        {"SELECT LAST_DAY(TO_DATE('10/12/2024 08:00','DD/MM/YYYY HH24:MI')) FROM DUAL", At(2024, 12, 31, 8)},
        {"SELECT NEXT_DAY(TO_DATE('13/12/2024','DD/MM/YYYY'),'SEGUNDA') FROM DUAL", At(2024, 12, 16)},
        {"SELECT NEXT_DAY(TO_DATE('13/12/2024','DD/MM/YYYY'),'SEXTA-FEIRA') FROM DUAL", At(2024, 12, 20)},
        {"SELECT NEXT_DAY(TO_DATE('13/12/2024','DD/MM/YYYY'),'dom') FROM DUAL", At(2024, 12, 15)},
        {"SELECT NEXT_DAY(TO_DATE('13/12/2024','DD/MM/YYYY'),'XYZ') FROM DUAL", "ORA-01846"},
        {"SELECT EXTRACT(YEAR FROM TO_DATE('13/12/2024','DD/MM/YYYY')) FROM DUAL", 2024},
        {"SELECT EXTRACT(MONTH FROM TO_DATE('13/12/2024','DD/MM/YYYY')) FROM DUAL", 12},
        {"SELECT EXTRACT(DAY FROM TO_DATE('13/12/2024','DD/MM/YYYY')) FROM DUAL", 13},
        {"SELECT EXTRACT(HOUR FROM TO_DATE('13/12/2024','DD/MM/YYYY')) FROM DUAL", "ORA-30076"},
        // dates stored and read back
        {"INSERT INTO ZEPRA_FIS.INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, DATA, DOCUMENTO) "
         "VALUES (1, TO_DATE('13/12/2024 15:30','DD/MM/YYYY HH24:MI'), 'D1')", 1},
        {"SELECT DATA + 1 FROM ZEPRA_FIS.INCONSISTENCIA_PENDENTE WHERE DOCUMENTO = 'D1'", At(2024, 12, 14, 15, 30)},
        {"SELECT TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') FROM ZEPRA_FIS.INCONSISTENCIA_PENDENTE WHERE DOCUMENTO = 'D1'", Text("13/12/2024 15:30")},
        {"SELECT COUNT(*) FROM ZEPRA_FIS.INCONSISTENCIA_PENDENTE WHERE DATA > TO_DATE('13/12/2024','DD/MM/YYYY') AND DOCUMENTO = 'D1'", 1},
        {"SELECT COUNT(*) FROM ZEPRA_FIS.INCONSISTENCIA_PENDENTE WHERE TRUNC(DATA) = TO_DATE('13/12/2024','DD/MM/YYYY') AND DOCUMENTO = 'D1'", 1},
    });
}

// The empty text is NULL. Concatenation skips it, so 'a' || NULL || 'b' is ab, but NULL || NULL
// stays NULL. '' = '' finds no row, because it compares two NULLs. A function whose result would
// be empty answers NULL: SUBSTR past the end, REPLACE of every character, LTRIM of all of it, and
// LPAD to 0.
TEST_P(DialectContract, NullIsTheEmptyText)
{
    // A number joined into text uses a comma for the decimal point, as in x1,5. The V1 row shows
    // that a stored '' reads back as NULL and that 'X' || '' stores X.
    Check({
        {"SELECT 'a' || NULL || 'b' FROM DUAL", Text("ab")},
        {"SELECT NULL || NULL FROM DUAL", QVariant()},
        {"SELECT 'a' || '' FROM DUAL", Text("a")},
        {"SELECT 'x' || 1 FROM DUAL", Text("x1")},
        {"SELECT 'x' || 1.5 FROM DUAL", Text("x1,5")},
        {"SELECT 1 || 2 FROM DUAL", Text("12")},
        {"SELECT COUNT(*) FROM DUAL WHERE '' IS NULL", 1},
        {"SELECT COUNT(*) FROM DUAL WHERE '' = ''", 0},
        {"SELECT NVL('', 'vazio') FROM DUAL", Text("vazio")},
        {"SELECT LENGTH('') FROM DUAL", QVariant()},
        {"SELECT LENGTH('abc' || NULL) FROM DUAL", 3},
        {"SELECT COUNT(*) FROM DUAL WHERE SUBSTR('abc', 5) IS NULL", 1},
        {"SELECT COUNT(*) FROM DUAL WHERE REPLACE('aa', 'a') IS NULL", 1},
        {"SELECT COUNT(*) FROM DUAL WHERE LTRIM('xx', 'x') IS NULL", 1},
        {"SELECT COUNT(*) FROM DUAL WHERE LPAD('abc', 0) IS NULL", 1},
        {"INSERT INTO ZEPRA_FIS.INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, DATA, ESPECIE, DOCUMENTO) VALUES (1, SYSDATE, '', 'V1')", 1},
        {"SELECT COUNT(*) FROM ZEPRA_FIS.INCONSISTENCIA_PENDENTE WHERE ESPECIE IS NULL AND DOCUMENTO = 'V1'", 1},
        {"SELECT NVL(ESPECIE, '-') FROM ZEPRA_FIS.INCONSISTENCIA_PENDENTE WHERE DOCUMENTO = 'V1'", Text("-")},
        {"UPDATE ZEPRA_FIS.INCONSISTENCIA_PENDENTE SET ESPECIE = 'X' || '' WHERE DOCUMENTO = 'V1'", 1},
        {"SELECT ESPECIE || DOCUMENTO FROM ZEPRA_FIS.INCONSISTENCIA_PENDENTE WHERE DOCUMENTO = 'V1'", Text("XV1")},
    });
}

// DECODE matches NULL with NULL, unlike =. DECODE with no default, and CASE with no ELSE, answer
// NULL when nothing matches.
TEST_P(DialectContract, Functions)
{
    // TO_NUMBER reads 1,5, and in formats G is . and D is ,. TO_CHAR with a format keeps a leading
    // place for the sign unless FM is given, as in ' 005' and ' -12,3'. A value too wide prints #
    // in every place: four for 999 with its sign place. Without a format there is no leading zero,
    // as in ,25. INSTR with a negative start searches backwards, and SUBSTR from 0 starts at 1.
    // MOD takes the dividend's sign and returns the dividend for 0. ROUND rounds -2.5 to -3.
    Check({
        {"SELECT DECODE(1, 1, 'um', 'outro') FROM DUAL", Text("um")},
        {"SELECT DECODE(3, 1, 'um', 2, 'dois', 'outro') FROM DUAL", Text("outro")},
        {"SELECT DECODE(2, 1, 'um', 2, 'dois', 'outro') FROM DUAL", Text("dois")},
        {"SELECT DECODE(3, 1, 'um') FROM DUAL", QVariant()},
        {"SELECT DECODE(NULL, NULL, 'nulo', 'x') FROM DUAL", Text("nulo")},
        {"SELECT DECODE(CODIGO_LOCALIZACAO, 7, 'sete', 'outro') FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 7", Text("sete")},
        {"SELECT NVL2(NULL, 'a', 'b') FROM DUAL", Text("b")},
        {"SELECT NVL2(1, 'a', 'b') FROM DUAL", Text("a")},
        {"SELECT NVL(NULL, 2) FROM DUAL", 2},
        {"SELECT NULLIF(1, 1) FROM DUAL", QVariant()},
        {"SELECT NULLIF(1, 2) FROM DUAL", 1},
        {"SELECT COALESCE(NULL, NULL, 3) FROM DUAL", 3},
        {"SELECT CASE WHEN 1 = 1 THEN 'sim' ELSE 'não' END FROM DUAL", Text("sim")},
        {"SELECT CASE 2 WHEN 1 THEN 'um' WHEN 2 THEN 'dois' END FROM DUAL", Text("dois")},
        {"SELECT CASE WHEN 1 = 2 THEN 'sim' END FROM DUAL", QVariant()},
        // numbers written and read
        {"SELECT TO_NUMBER('1,5') FROM DUAL", 1.5},
        {"SELECT TO_NUMBER('  42 ') FROM DUAL", 42},
        {"SELECT TO_NUMBER('1.234,56', '9G999D99') FROM DUAL", 1234.56},
        {"SELECT TO_NUMBER('abc') FROM DUAL", "ORA-01722"},
        {"SELECT TO_NUMBER('12') + 1 FROM DUAL", 13},
        {"SELECT TO_CHAR(1234.5, '9G999D99') FROM DUAL", Text(" 1.234,50")},
        {"SELECT TO_CHAR(1234.5, 'FM9G999D99') FROM DUAL", Text("1.234,5")},
        {"SELECT TO_CHAR(1234.5, 'FM9G999D00') FROM DUAL", Text("1.234,50")},
        {"SELECT TO_CHAR(5, '000') FROM DUAL", Text(" 005")},
        {"SELECT TO_CHAR(5, 'FM000') FROM DUAL", Text("005")},
        {"SELECT TO_CHAR(0.5, '0D00') FROM DUAL", Text(" 0,50")},
        {"SELECT TO_CHAR(-12.3, '999D9') FROM DUAL", Text(" -12,3")},
        {"SELECT TO_CHAR(12345, '999') FROM DUAL", Text("####")},
        {"SELECT TO_CHAR(1.5) FROM DUAL", Text("1,5")},
        {"SELECT TO_CHAR(0.25) FROM DUAL", Text(",25")},
        {"SELECT TO_CHAR(10) FROM DUAL", Text("10")},
        {"SELECT TO_CHAR(1, 'X9') FROM DUAL", "ORA-01481"},
        // texts
        {"SELECT LPAD('7', 3, '0') FROM DUAL", Text("007")},
        {"SELECT LPAD(7, 3, '0') FROM DUAL", Text("007")},
        {"SELECT LPAD('abc', 2) FROM DUAL", Text("ab")},
        {"SELECT LPAD('ab', 5) FROM DUAL", Text("   ab")},
        {"SELECT RPAD('ab', 5, '*') FROM DUAL", Text("ab***")},
        {"SELECT RPAD('ab', 6, 'xy') FROM DUAL", Text("abxyxy")},
        {"SELECT LTRIM('xxabc', 'x') FROM DUAL", Text("abc")},
        {"SELECT LTRIM('  abc') FROM DUAL", Text("abc")},
        {"SELECT RTRIM('abc  ') FROM DUAL", Text("abc")},
        {"SELECT RTRIM('abcyx', 'xy') FROM DUAL", Text("abc")},
        {"SELECT TRIM('  abc  ') FROM DUAL", Text("abc")},
        {"SELECT INSTR('CORPORATE FLOOR', 'OR') FROM DUAL", 2},
        {"SELECT INSTR('CORPORATE FLOOR', 'OR', 3, 2) FROM DUAL", 14},
        {"SELECT INSTR('CORPORATE FLOOR', 'OR', -3, 2) FROM DUAL", 2},
        {"SELECT INSTR('CORPORATE FLOOR', 'OR', 1, 4) FROM DUAL", 0},
        {"SELECT INSTR('abc', 'z') FROM DUAL", 0},
        {"SELECT SUBSTR('ABCDEFG', 3) FROM DUAL", Text("CDEFG")},
        {"SELECT SUBSTR('ABCDEFG', -3) FROM DUAL", Text("EFG")},
        {"SELECT SUBSTR('ABCDEFG', -3, 2) FROM DUAL", Text("EF")},
        {"SELECT SUBSTR('ABCDEFG', 0, 2) FROM DUAL", Text("AB")},
        {"SELECT SUBSTR('ABCDEFG', 2, 3) FROM DUAL", Text("BCD")},
        {"SELECT REPLACE('banana', 'a') FROM DUAL", Text("bnn")},
        {"SELECT REPLACE('banana', 'a', 'o') FROM DUAL", Text("bonono")},
        {"SELECT TRANSLATE('abcabc', 'ab', 'x') FROM DUAL", Text("xcxc")},
        {"SELECT TRANSLATE('2024-12-13', '0123456789-', '0123456789') FROM DUAL", Text("20241213")},
        {"SELECT INITCAP('maria DA silva') FROM DUAL", Text("Maria Da Silva")},
        {"SELECT CHR(65) || CHR(66) FROM DUAL", Text("AB")},
        {"SELECT ASCII('A') FROM DUAL", 65},
        {"SELECT LENGTH('Pátio') FROM DUAL", 5},
        // the largest and the smallest
        {"SELECT LEAST(3, 1, 2) FROM DUAL", 1},
        {"SELECT GREATEST(3, 1, 2) FROM DUAL", 3},
        {"SELECT GREATEST('a', 'c', 'b') FROM DUAL", Text("c")},
        {"SELECT LEAST(1, NULL) FROM DUAL", QVariant()},
        {"SELECT GREATEST(TO_DATE('13/12/2024','DD/MM/YYYY'), TO_DATE('01/01/2025','DD/MM/YYYY')) FROM DUAL", At(2025, 1, 1)},
        // numbers
        {"SELECT ABS(-2.5) FROM DUAL", 2.5},
        {"SELECT POWER(2, 10) FROM DUAL", 1024},
        {"SELECT SQRT(16) FROM DUAL", 4},
        {"SELECT MOD(10, 3) FROM DUAL", 1},
        {"SELECT MOD(-10, 3) FROM DUAL", -1},
        {"SELECT MOD(10, 0) FROM DUAL", 10},
        {"SELECT ROUND(2.567, 2) FROM DUAL", 2.57},
        {"SELECT ROUND(2.5) FROM DUAL", 3},
        {"SELECT ROUND(-2.5) FROM DUAL", -3},
        {"SELECT ROUND(1250, -2) FROM DUAL", 1300},
        {"SELECT TRUNC(2.567, 2) FROM DUAL", 2.56},
        {"SELECT TRUNC(-2.5) FROM DUAL", -2},
        {"SELECT TRUNC(1299, -2) FROM DUAL", 1200},
        {"SELECT SIGN(-3) FROM DUAL", -1},
        {"SELECT SIGN(0) FROM DUAL", 0},
        {"SELECT CEIL(2.1) FROM DUAL", 3},
        {"SELECT FLOOR(-2.1) FROM DUAL", -3},
        {"SELECT 1/4 FROM DUAL", 0.25},
        {"SELECT 7/2 FROM DUAL", 3.5},
        {"SELECT 2 + 3 * 4 FROM DUAL", 14},
        {"SELECT 10 - 2 - 3 FROM DUAL", 5},
        {"SELECT -2 + 5 FROM DUAL", 3},
        {"SELECT (1 + 2) * 3 FROM DUAL", 9},
        {"SELECT '2' + 3 FROM DUAL", 5},
        {"SELECT 'a' + 1 FROM DUAL", "ORA-01722"},
        {"SELECT 1e400 FROM DUAL", "ORA-01426"},
        {"SELECT POWER(10, 200) FROM DUAL", "ORA-01426"},
        {"SELECT SQRT(-1) FROM DUAL", "ORA-01428"},
        {"SELECT MAX(CODIGO_LOCALIZACAO) - MIN(CODIGO_LOCALIZACAO) FROM ZEPRA_FRO.LOCALIZACAO", 19},
        {"SELECT SUM(CODIGO_LOCALIZACAO) / COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO", 10.5},
    });
}

// ROWNUM numbers only the rows that pass the other conditions, so ROWNUM = 2 finds nothing. The
// order of the conditions does not change that: codes above 18 with ROWNUM <= 3 still give 2 rows,
// 19 and 20. Over an ordered inline view, ROWNUM = 1 takes the first row of that order, which is
// 20 for DESC.
TEST_P(DialectContract, QueryForms)
{
    // With codes 1 to 20, OFFSET 5 starts at 6, and MINUS leaves 1 to 5. UNION drops the repeated
    // 1 to 3, leaving 5 rows, and INTERSECT keeps 16 to 20. CONNECT BY LEVEL makes rows numbered
    // from 1, so SUM(LEVEL) below 5 is 1 + 2 + 3 + 4 = 10. FOR UPDATE and NOWAIT are accepted and
    // the row is still read, and one statement may end with ;.
    Check({
        {"SELECT COUNT(*) FROM (SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO WHERE ROWNUM <= 5)", 5},
        {"SELECT COUNT(*) FROM (SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO WHERE ROWNUM < 3)", 2},
        {"SELECT COUNT(*) FROM (SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO WHERE ROWNUM = 1)", 1},
        {"SELECT COUNT(*) FROM (SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO WHERE ROWNUM = 2)", 0},
        {"SELECT COUNT(*) FROM (SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO > 10 AND ROWNUM <= 3)", 3},
        {"SELECT COUNT(*) FROM (SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO WHERE ROWNUM <= 3 AND CODIGO_LOCALIZACAO > 18)", 2},
        {"SELECT MIN(CODIGO_LOCALIZACAO) FROM (SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO > 10 AND ROWNUM <= 3)", 11},
        {"SELECT CODIGO_LOCALIZACAO FROM (SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO ORDER BY CODIGO_LOCALIZACAO DESC) WHERE ROWNUM = 1", 20},
        {"SELECT ROWNUM FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 7", 1},
        {"SELECT MAX(R) FROM (SELECT ROWNUM R, CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO)", 20},
        {"SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO ORDER BY CODIGO_LOCALIZACAO FETCH FIRST 2 ROWS ONLY", 1},
        {"SELECT COUNT(*) FROM (SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO ORDER BY CODIGO_LOCALIZACAO FETCH FIRST 2 ROWS ONLY)", 2},
        {"SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO ORDER BY CODIGO_LOCALIZACAO OFFSET 5 ROWS FETCH NEXT 3 ROWS ONLY", 6},
        {"SELECT COUNT(*) FROM (SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO ORDER BY 1 OFFSET 5 ROWS FETCH FIRST 3 ROWS ONLY)", 3},
        {"SELECT COUNT(*) FROM (SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO ORDER BY CODIGO_LOCALIZACAO OFFSET 18 ROWS)", 2},
        {"SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO ORDER BY CODIGO_LOCALIZACAO DESC FETCH FIRST 1 ROW ONLY", 20},
        {"SELECT COUNT(*) FROM (SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO MINUS "
         "SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO > 5)", 5},
        {"SELECT COUNT(*) FROM (SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO <= 3 UNION "
         "SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO <= 5)", 5},
        {"SELECT COUNT(*) FROM (SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO INTERSECT "
         "SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO > 15)", 5},
        {"SELECT DESCRICAO || ' (' || CODIGO_LOCALIZACAO || ')' FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 7", Text("Em Trânsito (7)")},
        {"SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO + 1 = 8", 1},
        {"SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO BETWEEN 2 + 1 AND 10 - 5", 3},
        {"SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO IN (1 + 1, 2 * 2)", 2},
        {"SELECT SUM(CASE WHEN CODIGO_LOCALIZACAO > 10 THEN 1 ELSE 0 END) FROM ZEPRA_FRO.LOCALIZACAO", 10},
        {"SELECT LEVEL FROM DUAL CONNECT BY LEVEL <= 5", 1},
        {"SELECT MAX(LEVEL) FROM DUAL CONNECT BY LEVEL <= 5", 5},
        {"SELECT SUM(LEVEL) FROM DUAL CONNECT BY LEVEL < 5", 10},
        {"SELECT COUNT(*) FROM DUAL CONNECT BY LEVEL <= 31", 31},
        {"SELECT MAX(TO_CHAR(TO_DATE('01/12/2024','DD/MM/YYYY') + LEVEL - 1, 'DD/MM')) FROM DUAL CONNECT BY LEVEL <= 3", Text("03/12")},
        {"SELECT USER FROM DUAL", Text("ZEPRA$ADMIN")},
        {"SELECT COUNT(*) FROM DUAL WHERE USER = 'ZEPRA$ADMIN'", 1},
        {"SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 7 FOR UPDATE", Text("Em Trânsito")},
        {"SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 7 FOR UPDATE NOWAIT", Text("Em Trânsito")},
        {"SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO ORDER BY CODIGO_LOCALIZACAO DESC FOR UPDATE;", 20},
        {"SELECT COUNT(*) FROM ALL_USERS WHERE USERNAME = USER AND USER_ID = UID", 1},
        {"SELECT COUNT(*) FROM DUAL WHERE UID > 0", 1},
        {"SELECT UID - UID FROM DUAL", 0},
    });
}

// The dictionary views describe the family's schemas. DUAL is listed as a ZEPRA table, the ALL_
// views are not listed as tables, and the USER_ views give no rows for the connected user.
TEST_P(DialectContract, DictionaryViews)
{
    // The column rows agree with what TableColumns gives in ServerContract: DESCRICAO is a
    // VARCHAR2 of 30, not nullable, column 2 of 5. A NUMBER column reports length 22 and a BLOB
    // reports 4000.
    Check({
        {"SELECT DUMMY FROM DUAL", Text("X")},
        {"SELECT COUNT(*) FROM DUAL", 1},
        {"SELECT TABLE_NAME FROM ALL_TABLES WHERE OWNER = 'ZEPRA_FRO' AND TABLE_NAME = 'LOCALIZACAO'", Text("LOCALIZACAO")},
        {"SELECT COUNT(*) FROM ALL_TABLES WHERE OWNER = 'ZEPRA' AND TABLE_NAME = 'DUAL'", 1},
        {"SELECT COUNT(*) FROM ALL_TABLES WHERE TABLE_NAME LIKE 'ALL%'", 0},
        {"SELECT OBJECT_TYPE FROM ALL_OBJECTS WHERE OWNER = 'ZEPRA_FIS' AND OBJECT_NAME = 'EMPRESA'", Text("TABLE")},
        {"SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = 'ZEPRA_FRO' AND TABLE_NAME = 'LOCALIZACAO'", 5},
        {"SELECT DATA_TYPE FROM ALL_TAB_COLUMNS WHERE TABLE_NAME = 'LOCALIZACAO' AND COLUMN_NAME = 'DESCRICAO'", Text("VARCHAR2")},
        {"SELECT DATA_LENGTH FROM ALL_TAB_COLUMNS WHERE TABLE_NAME = 'LOCALIZACAO' AND COLUMN_NAME = 'DESCRICAO'", 30},
        {"SELECT NULLABLE FROM ALL_TAB_COLUMNS WHERE TABLE_NAME = 'LOCALIZACAO' AND COLUMN_NAME = 'DESCRICAO'", Text("N")},
        {"SELECT COLUMN_ID FROM ALL_TAB_COLUMNS WHERE TABLE_NAME = 'LOCALIZACAO' AND COLUMN_NAME = 'DESCRICAO'", 2},
        {"SELECT DATA_TYPE || ' ' || DATA_LENGTH || ' ' || NULLABLE FROM ALL_TAB_COLUMNS "
         "WHERE TABLE_NAME = 'LOCALIZACAO' AND COLUMN_NAME = 'PERMITE_MONTAGEM_PNEU'", Text("NUMBER 22 Y")},
        {"SELECT DATA_TYPE || ' ' || DATA_LENGTH FROM ALL_TAB_COLUMNS WHERE OWNER = 'ZEPRA_FIS' AND TABLE_NAME = 'EMPRESA' "
         "AND COLUMN_NAME = 'LOGOTIPO'", Text("BLOB 4000")},
        {"SELECT COUNT(*) FROM USER_TABLES", 0},
        {"SELECT COUNT(*) FROM USER_TAB_COLUMNS", 0},
        {"SELECT COUNT(*) FROM ALL_USERS WHERE USERNAME IN ('ZEPRA', 'ZEPRA_FRO', 'ZEPRA_FIS')", 3},
        {"SELECT COUNT(*) FROM ALL_USERS WHERE USERNAME = USER", 1},
        {"SELECT MIN(USER_ID) FROM ALL_USERS", 1},
    });
}

// The same two instances and names as ServerContract.
INSTANTIATE_TEST_SUITE_P(BothServers, DialectContract, ::testing::Values(ServerKind::Embedded, ServerKind::PostgreSQL),
                         [](const auto& info) { return info.param == ServerKind::Embedded ? "Embedded" : "PostgreSQL"; });

}  // namespace
