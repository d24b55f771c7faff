#pragma once

#include "distribution/assignment/PaginaInfAsigRepRecFijas.h"
#include "framework/forms/ListaConTodos.h"

class QGroupBox;
class QRadioButton;

namespace distribucion {

// "&Repartidor" (tsRepartidor): " Asignada a repartidor " ("Sí", "No", "Todos") and the branch's
// active couriers under their box "Todos", enabled only while "Sí" is chosen.
class PaginaRepartidorRecFijas : public PaginaInfAsigRepRecFijas {
    Q_OBJECT

public:
    explicit PaginaRepartidorRecFijas(ContextoPagina<ModeloInfAsigRepRecFijas> contexto, QWidget* padre = nullptr);

    // The couriers of the session's branch into the list, every one checked.
    void Crea(ComandosFormulario& comandos) override;
    void HabilitaBotones() override;
    void Escribe(FiltroInfAsigRepRecFijas& filtro) const override;
    void CargaAyudas() override;
    QList<QAbstractButton*> OpcionesPerfil() const override;

    QRadioButton* rbSi() const { return m_si; }
    QRadioButton* rbNo() const { return m_no; }
    QRadioButton* rbTodos() const { return m_todos; }
    QCheckBox* chbTodosRep() const { return m_repartidores.todos; }
    widgets::CheckList* chlbCodRep() const { return m_repartidores.lista; }

private:
    QGroupBox* m_asignada = nullptr;
    QRadioButton* m_si = nullptr;
    QRadioButton* m_no = nullptr;
    QRadioButton* m_todos = nullptr;
    ListaConTodos m_repartidores;
};

} // namespace distribucion
