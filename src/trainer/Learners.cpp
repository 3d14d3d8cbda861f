/*
 * Keeps the list of learners in the settings store and works out the list changes the learner
 * dialog asks for. Names are cleaned (trimmed and cut to 200 characters) and compared without
 * regard to case, both when the stored text is decoded and when a name is added or renamed.
 * AddLearner, RenameLearner and RemoveLearner write nothing: they return either a new list or the
 * unchanged list with a reason, and the caller stores the result with WriteLearners.
 * LearnerChoicePage splits a long list into pages for the start question.
 */
#include "Learners.h"

#include "common/SettingsStore.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <pwd.h>
#include <unistd.h>

namespace {

constexpr const char* Section = "Verlauf";
constexpr const char* LearnersName = "Lernende";
constexpr const char* WeightedName = "Gewichten";
// Names are kept as typed apart from blanks at the ends; a longer one is cut.
constexpr int LongestName = 200;

QString Cleaned(const QString& name) {
    return name.trimmed().left(LongestName);
}

// Case-insensitive: "anna" counts as taken when "Anna" is stored.
bool Taken(const std::vector<QString>& learners, const QString& name) {
    return std::any_of(learners.begin(), learners.end(),
                       [&](const QString& l) { return l.compare(name, Qt::CaseInsensitive) == 0; });
}

LearnerChange Refused(const std::vector<QString>& learners, const QString& problem) {
    return {learners, problem};
}

} // namespace

QString LoginName() {
    // $USER comes first; when it is empty, the name comes from the password entry of the real user
    // id.
    QString name = qEnvironmentVariable("USER").trimmed();
    if (name.isEmpty())
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name)
            name = QString::fromLocal8Bit(pw->pw_name);
    return name.isEmpty() ? QStringLiteral("Kind") : name;
}

std::string EncodeLearners(const std::vector<QString>& learners) {
    QByteArrayList parts;
    for (const QString& l : learners)
        parts << l.toUtf8().toPercentEncoding();
    return parts.join(';').toStdString();
}

std::vector<QString> DecodeLearners(const std::string& text) {
    std::vector<QString> learners;
    for (const QByteArray& part : QByteArray::fromStdString(text).split(';')) {
        const QString name = Cleaned(QString::fromUtf8(QByteArray::fromPercentEncoding(part)));
        // Empty parts, such as from two ';' in a row, are dropped, and a name repeated in another
        // case is kept only the first time.
        if (!name.isEmpty() && !Taken(learners, name))
            learners.push_back(name);
    }
    return learners;
}

std::vector<QString> ReadLearners() {
    auto learners = DecodeLearners(ReadRegistryString("", Section, LearnersName, ""));
    // This keeps the list from ever being empty, which callers rely on when they use front().
    if (learners.empty())
        learners.push_back(LoginName());
    return learners;
}

void WriteLearners(const std::vector<QString>& learners) {
    WriteRegistryString("", Section, LearnersName, EncodeLearners(learners));
}

LearnerChange AddLearner(const std::vector<QString>& learners, const QString& name) {
    const QString n = Cleaned(name);
    if (n.isEmpty())
        return Refused(learners, QStringLiteral("Bitte einen Namen eingeben."));
    if (Taken(learners, n))
        return Refused(learners, QStringLiteral("\"%1\" gibt es schon.").arg(n));
    auto result = learners;
    result.push_back(n);
    return {result, {}};
}

LearnerChange RenameLearner(const std::vector<QString>& learners, const QString& from,
                            const QString& to) {
    const QString n = Cleaned(to);
    // from is matched exactly, case included, because it must be a name as stored.
    const auto at = std::find(learners.begin(), learners.end(), from);
    if (at == learners.end())
        return Refused(learners, QStringLiteral("\"%1\" gibt es nicht.").arg(from));
    if (n.isEmpty())
        return Refused(learners, QStringLiteral("Bitte einen Namen eingeben."));
    // A new spelling of the same name, such as "anna" for "Anna", is allowed even though Taken
    // would find it.
    if (n.compare(from, Qt::CaseInsensitive) != 0 && Taken(learners, n))
        return Refused(learners, QStringLiteral("\"%1\" gibt es schon.").arg(n));
    auto result = learners;
    result[static_cast<std::size_t>(at - learners.begin())] = n;
    return {result, {}};
}

LearnerChange RemoveLearner(const std::vector<QString>& learners, const QString& name) {
    const auto at = std::find(learners.begin(), learners.end(), name);
    if (at == learners.end())
        return Refused(learners, QStringLiteral("\"%1\" gibt es nicht.").arg(name));
    // Checked after the name is found, so an unknown name is reported as unknown even when it is
    // the only entry.
    if (learners.size() <= 1)
        return Refused(learners, QStringLiteral("Der letzte Name kann nicht entfernt werden."));
    auto result = learners;
    result.erase(result.begin() + (at - learners.begin()));
    return {result, {}};
}

std::vector<QString> LearnerChoicePage(const std::vector<QString>& learners, int page, bool& more) {
    constexpr std::size_t Buttons = 10, PerPage = Buttons - 1;
    // Example with 23 learners: more is true and pages is (23 + 8) / 9 = 3. Page 2 holds learners
    // 18 to 22, and page 3 wraps round to page 0.
    more = learners.size() > Buttons;
    if (!more)
        return learners;
    const std::size_t pages = (learners.size() + PerPage - 1) / PerPage;
    const std::size_t first = static_cast<std::size_t>(page) % pages * PerPage;
    const std::size_t end = std::min(first + PerPage, learners.size());
    return {learners.begin() + static_cast<std::ptrdiff_t>(first),
            learners.begin() + static_cast<std::ptrdiff_t>(end)};
}

bool ReadWeightedDrills() {
    // Only a stored 1 counts as on; a missing value or any other value means off.
    return ReadRegistryInteger("", Section, WeightedName, 0) == 1;
}

void WriteWeightedDrills(bool on) {
    // Written as the text "1" or "0" and read back as an integer by ReadWeightedDrills.
    WriteRegistryString("", Section, WeightedName, on ? "1" : "0");
}
