#pragma once

#include "framework/forms/TfManBase.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace widgets {
class TextEdit;
}

// "Consulta de poblaciones": the towns of tbConsPoblaCan whose name matches the typed text by the
// search kind chosen, or whose postcode is the one typed; as the address blocks' lookup
// (BuscaPoblacion) it returns the town chosen.
class TfManConsPobla : public TfManBase {
    Q_OBJECT

public:
    explicit TfManConsPobla(QWidget* parent = nullptr);

    // Shows the list modally searching dato; on OK copies the chosen town into tabla's columns and
    // the edits. The result table is closed either way.
    bool BuscaPoblacion(dataset::MemTable* tabla, const QStringList& camposLista, const QStringList& camposDestino,
                        const QStringList& camposListaEdits, const QList<QLineEdit*>& edits, const QString& dato,
                        int tipoBusqueda, bool porPoblacion);
    // Fetches the towns of the typed text.
    void Busca();

    QGroupBox* rgTipoBusq = nullptr;
    QButtonGroup* tipoBusq = nullptr;
    QGroupBox* rgBuscarPor = nullptr;
    QButtonGroup* buscarPor = nullptr;
    QLabel* lbDato = nullptr;
    widgets::TextEdit* edDato = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    bool porPoblacion() const;
    void muestraModoBusqueda();
};
