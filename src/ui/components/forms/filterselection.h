#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// The choice of a filter drop-down: an "all" option (no value) followed by
// the owner's options ({value, label}). When the owner passes a current
// value, the option with that value is shown, also right after a choice the
// owner did not take over; without one the drop-down keeps its own choice.
class FilterSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList options READ options WRITE setOptions NOTIFY optionsChanged)
    Q_PROPERTY(QString allLabel READ allLabel WRITE setAllLabel NOTIFY allLabelChanged)
    // undefined or null: the owner passes no value.
    Q_PROPERTY(QVariant currentValue READ currentValue WRITE setCurrentValue NOTIFY currentValueChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedLabel READ selectedLabel NOTIFY selectionChanged)
    // The labels of the menu: "all" first, then the options.
    Q_PROPERTY(QStringList itemLabels READ itemLabels NOTIFY itemLabelsChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
public:
    explicit FilterSelection(QObject *parent = nullptr);

    QVariantList options() const { return m_options; }
    void setOptions(const QVariantList &options);
    QString allLabel() const { return m_allLabel; }
    void setAllLabel(const QString &label);
    QVariant currentValue() const { return m_currentValue; }
    void setCurrentValue(const QVariant &value);

    // 0 is "all"; i + 1 is options[i].
    int selectedIndex() const { return m_selected; }
    QString selectedLabel() const;
    QStringList itemLabels() const;
    bool isOpen() const { return m_open; }

    // Opening the menu, or closing it without a choice.
    Q_INVOKABLE void toggleOpen();
    // A choice from the menu (an index of itemLabels). Closes the menu; a new
    // choice is reported through chosen() (an invalid value for "all").
    Q_INVOKABLE void choose(int index);

Q_SIGNALS:
    void optionsChanged();
    void allLabelChanged();
    void currentValueChanged();
    void selectionChanged();
    void itemLabelsChanged();
    void openChanged();
    void chosen(const QVariant &value);

private:
    static bool isAbsent(const QVariant &v);
    QVariant valueAt(int index) const;
    void applyCurrentValue();
    void select(int index);

    QVariantList m_options;
    QString m_allLabel;
    QVariant m_currentValue;
    int m_selected = 0;
    bool m_open = false;
};

} // namespace quorvi
