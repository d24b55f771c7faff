#pragma once

#include "framework/forms/TfManBase.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

class QButtonGroup;
class QGroupBox;
class QLineEdit;

namespace widgets {
class TextEdit;
}

// "Consulta de calles": the street stretches of tbConsCallesCan of one town (Poblacion) whose name
// the typed text selects, by the search kind chosen; as the address blocks' lookup (BuscaCalle)
// it returns the street chosen and the number and letter typed.
class TfManConsCalles : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsCalles(QWidget* parent = nullptr);

    // The street-map code of the town, as digits.
    QString Poblacion() const { return m_poblacion; }
    void setPoblacion(const QString& poblacion) { m_poblacion = poblacion; }

    // Shows the list modally over the streets that filtro selects, searching calle; on OK copies
    // the chosen street into tabla's columns and the edits, and the number and letter typed into
    // campoNumero. The street, number and letter edits are emptied either way.
    bool BuscaCalle(dataset::MemTable* tabla, const QStringList& camposLista, const QStringList& camposDestino,
                    const QStringList& camposListaEdits, const QList<QLineEdit*>& edits, const QString& campoNumero,
                    const QString& filtro, const QString& calle, int tipoBusqueda);
    // Fetches the town's streets of the typed text.
    void Busca();

    QGroupBox* rgTipoBusq = nullptr;
    QButtonGroup* tipoBusq = nullptr;
    widgets::TextEdit* edCalle = nullptr;
    widgets::TextEdit* edNumero = nullptr;
    widgets::TextEdit* edLetra = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    QString m_poblacion;
    // The condition that chooses the town, without " where ".
    QString m_filtro;
};
