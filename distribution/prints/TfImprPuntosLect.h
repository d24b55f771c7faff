#pragma once

#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfFormBase.h"

#include <QtCore/QStringList>

#include <memory>

class CampoCodigo;
class QPushButton;

// "Impresión de puntos de lectura": the sheet of the branch's tracking reading points ticked in
// the list, optionally narrowed to a reading-point group.
class TfImprPuntosLect : public TfFormBase {
    Q_OBJECT

public:
    explicit TfImprPuntosLect(QWidget* parent = nullptr);
    ~TfImprPuntosLect() override;

    // "where (V_COD = 'c' and V_COD_AGE = 'a') or …" of the ticked points, from the codes and
    // branches kept beside the list; empty when none is ticked.
    QString Consulta() const;
    void bImprimirClick();
    // Fills the list again for the group in beCodGrupo, every point ticked.
    void CargaPuntos();

    ListaConTodos PunLect;
    CampoCodigo* Grupo = nullptr;
    QPushButton* bImprimir = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void FormCreate() override;
    void CargaAyudasTeclado() override;

private:
    // The branch of each item of the list, in its order.
    QStringList m_agencias;
    QString m_grupoCargado;
    bool m_imprimiendo = false;
};
