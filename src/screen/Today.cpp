#include "Today.h"

#include "common/CodePage.h"

#include <QDate>
#include <QLocale>

void GetToday(int& year, int& month, int& day, int& weekday, std::string& dateText) {
    const QDate today = QDate::currentDate();
    year = today.year();
    month = today.month();
    day = today.day();
    dateText = today.toString("dd.MM.yyyy").toStdString();
    // The weekday whose German long name begins the long date "dddd.mm.yyyy".
    const QLocale german(QLocale::German, QLocale::Germany);
    const QString longDate = german.toString(today, "dddd.MM.yyyy");
    for (int i = 0; i < 7; ++i) {
        const int qtDay = i == 0 ? 7 : i; // Qt counts Monday = 1 .. Sunday = 7
        if (longDate.startsWith(german.dayName(qtDay, QLocale::LongFormat))) {
            weekday = i;
            break;
        }
    }
}
