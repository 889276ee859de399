/*
 * Combines a menu's own selection with the value its owner may hold. Index 0 stands for the "all"
 * entry, so option i sits at i + 1. New options, a new current value and a user's choice each lead
 * to applyCurrentValue(), which moves the selection to the matching option if there is one.
 */
#include "filterselection.h"

#include <QJSValue>
#include <QVariantMap>

namespace quorvi {

namespace {

QVariant plain(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<QJSValue>() ? v.value<QJSValue>().toVariant() : v;
}

} // namespace

FilterSelection::FilterSelection(QObject *parent) : QObject(parent) {}

void FilterSelection::setOptions(const QVariantList &options)
{
    QVariantList list;
    // Options are stored as plain maps, so that the comparison below and the later lookups by
    // "value" and "label" work on the same form.
    for (const QVariant &o : options)
        list.append(plain(o).toMap());
    if (list == m_options)
        return;
    m_options = list;
    emit optionsChanged();
    emit itemLabelsChanged();
    // The highest valid index equals the number of options: with 3 selected and two options left,
    // the selection falls back to "all".
    if (m_selected > m_options.size())
        select(0);
    applyCurrentValue();
    emit selectionChanged(); // labels may have changed
}

void FilterSelection::setAllLabel(const QString &label)
{
    if (label == m_allLabel)
        return;
    m_allLabel = label;
    emit allLabelChanged();
    emit itemLabelsChanged();
    if (m_selected == 0)
        emit selectionChanged();
}

void FilterSelection::setCurrentValue(const QVariant &value)
{
    const QVariant v = plain(value);
    // Undefined and null count as the same absence, so going from one to the other signals
    // nothing.
    if (isAbsent(v) && isAbsent(m_currentValue))
        return;
    if (!isAbsent(v) && !isAbsent(m_currentValue) && v == m_currentValue)
        return;
    m_currentValue = isAbsent(v) ? QVariant() : v;
    emit currentValueChanged();
    applyCurrentValue();
}

QString FilterSelection::selectedLabel() const
{
    return itemLabels().value(m_selected);
}

QStringList FilterSelection::itemLabels() const
{
    QStringList labels{m_allLabel};
    for (const QVariant &o : m_options)
        labels << o.toMap().value(QStringLiteral("label")).toString();
    return labels;
}

void FilterSelection::toggleOpen()
{
    m_open = !m_open;
    emit openChanged();
}

// Closes the menu by toggling, so it expects the menu to be open. An index out of range or already
// selected ends there, without chosen(). Otherwise the selection moves before the owner hears of
// it. If the owner holds the value of option 1 and keeps it when entry 2 is chosen, the selection
// returns to 1.
void FilterSelection::choose(int index)
{
    toggleOpen();
    if (index < 0 || index > m_options.size() || index == m_selected)
        return;
    select(index);
    emit chosen(valueAt(index));
    // A controlled drop-down shows what its owner holds, whether or not the
    // owner took the choice over.
    applyCurrentValue();
}

bool FilterSelection::isAbsent(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

QVariant FilterSelection::valueAt(int index) const
{
    if (index <= 0 || index > m_options.size())
        return {};
    return m_options[index - 1].toMap().value(QStringLiteral("value"));
}

// The first option with the value wins. With no current value, or one that no option has, the
// selection stays where it was.
void FilterSelection::applyCurrentValue()
{
    if (isAbsent(m_currentValue))
        return;
    for (int i = 0; i < m_options.size(); ++i) {
        const QVariant v = valueAt(i + 1);
        if (!isAbsent(v) && v == m_currentValue) {
            select(i + 1);
            return;
        }
    }
}

void FilterSelection::select(int index)
{
    if (index == m_selected)
        return;
    m_selected = index;
    emit selectionChanged();
}

} // namespace quorvi
