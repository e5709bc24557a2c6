#include "slot_table.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace vrn {

QString slotText(const SlotValue& value)
{
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (const auto* number = std::get_if<double>(&value))
        return classicNumberText(*number);
    return {};
}

SlotValue padded(const SlotValue& value)
{
    if (std::holds_alternative<std::monostate>(value))
        return value;
    const QString text = slotText(value);
    if (text.size() >= 1 && text.size() <= 4)
        return QString(5 - text.size(), QLatin1Char('0')) + text;
    return text;
}

QString parameterCode(int code)
{
    return std::get<QString>(padded(static_cast<double>(code)));
}

QByteArray commandFrame(char letter, const SlotValue& value, const QByteArray& prefix)
{
    QByteArray frame(1, letter);
    frame += prefix;
    frame += slotText(value).toLatin1();
    frame += '$';
    return frame;
}

bool SlotTable::isSlotLetter(char letter)
{
    return std::find(kLetters.begin(), kLetters.end(), letter) != kLetters.end();
}

std::size_t SlotTable::indexOf(char letter)
{
    const auto it = std::find(kLetters.begin(), kLetters.end(), letter);
    if (it == kLetters.end())
        throw std::out_of_range("no parameter slot for this letter");
    return static_cast<std::size_t>(it - kLetters.begin());
}

const SlotValue& SlotTable::value(char letter) const
{
    return m_values[indexOf(letter)];
}

void SlotTable::set(char letter, SlotValue value, int writer)
{
    const std::size_t i = indexOf(letter);
    SlotValue before = std::exchange(m_values[i], std::move(value));
    const int writerBefore = std::exchange(m_writers[i], writer);
    told(i, before, writerBefore);
}

void SlotTable::told(std::size_t index, const SlotValue& before, int writerBefore)
{
    if (!m_watch)
        return;
    if (m_watch->m_batches > 0) {
        if (!m_watch->m_before[index])
            m_watch->m_before[index] = std::pair(before, writerBefore);
        return;
    }
    // What listens follows what the slots hold: a write that changes neither the value nor its
    // writer (a Send padding what is padded already) is not told.
    if (before != m_values[index] || writerBefore != m_writers[index])
        Q_EMIT m_watch->written(kLetters[index]);
}

int SlotTable::writer(char letter) const
{
    return m_writers[indexOf(letter)];
}

void SlotTable::pad(char letter)
{
    const std::size_t i = indexOf(letter);
    SlotValue before = std::exchange(m_values[i], padded(m_values[i]));
    told(i, before, m_writers[i]);
}

SlotWatch::SlotWatch(SlotTable& slots, QObject* parent) : QObject(parent), m_slots(slots)
{
    Q_ASSERT_X(!slots.m_watch, "SlotWatch", "one watch per slot table");
    m_slots.m_watch = this;
}

SlotWatch::~SlotWatch()
{
    m_slots.m_watch = nullptr;
}

SlotWatch::Batch::Batch(SlotWatch* watch) : m_watch(watch)
{
    if (m_watch)
        ++m_watch->m_batches;
}

SlotWatch::Batch::~Batch()
{
    if (m_watch && --m_watch->m_batches == 0)
        m_watch->tellBatch();
}

void SlotWatch::tellBatch()
{
    for (std::size_t i = 0; i < SlotTable::kLetters.size(); ++i) {
        const std::optional<std::pair<SlotValue, int>> before =
            std::exchange(m_before[i], std::nullopt);
        if (before &&
            (before->first != m_slots.m_values[i] || before->second != m_slots.m_writers[i]))
            Q_EMIT written(SlotTable::kLetters[i]);
    }
}

} // namespace vrn
