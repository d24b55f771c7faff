#pragma once

#include "framework/forms/PaginaListaConTodos.h"
#include "framework/forms/TfInfBase.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

class ComandosFormulario;
class QTabWidget;

namespace recogidas {
class ModeloInfRecCli;
class PaginaCamposValRec;
class PaginaClientesValRec;
class PaginaDepartamentoValRec;
class PaginaFechasValRec;
class PaginaIncidenciasValRec;
class PaginaValRec;
} // namespace recogidas

namespace widgets {
class BarManager;
}

// "Validación de recogidas": the pickups of the session's charge agency not validated yet. The
// host keeps the filter tabs in their order (one page each, writing the model's filter), the result
// grid and the bar "Otros": from the list the user opens a pickup in the validation mode, prints
// the list ("InfRecCli") or validates every listed pickup (ValidaRecogidas), after a question that
// gives their count.
class TfInfRecCli : public TfInfBase {
    Q_OBJECT

public:
    // The bar's buttons and their commands.
    static constexpr QStringView ValTodos = u"bbtnValTodos";
    static constexpr QStringView IrRecogida = u"bbtnIrRecogida";

    explicit TfInfRecCli(QWidget* parent = nullptr);
    ~TfInfRecCli() override;

    recogidas::ModeloInfRecCli& Modelo() const { return *m_modelo; }
    ComandosFormulario& Comandos() const { return *m_comandos; }
    QTabWidget* pcFiltros() const { return m_pcFiltros; }
    widgets::BarManager* barmngOtros() const { return m_otros; }
    const QList<recogidas::PaginaValRec*>& Paginas() const { return m_paginas; }
    recogidas::PaginaFechasValRec& Fechas() const { return *m_fechas; }
    recogidas::PaginaClientesValRec& Clientes() const { return *m_clientes; }
    recogidas::PaginaDepartamentoValRec& Departamento() const { return *m_departamento; }
    recogidas::PaginaIncidenciasValRec& Incidencias() const { return *m_incidencias; }
    recogidas::PaginaCamposValRec& Campos() const { return *m_campos; }
    // A check list tab by its sheet's name; null when none.
    PaginaListaConTodos<>* PaginaLista(const QString& nombre) const;

    // The fragment of the last valid filter.
    const QString& Consulta() const;
    // The pickup codes the grid shows, after its own filter, in display order.
    QStringList CodigosMostrados() const;

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void bbtnValTodosClick();
    void acIrRecogidaExecute();

protected:
    void FormCreate() override;
    void FormShow() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;
    void RegistraPreferencias() override;

private:
    void creaRejilla();
    void registraComandos();
    // "Validar todos" (with the writing right) and the go-to commands while the grid shows rows.
    void habilitaBotones();

    recogidas::ModeloInfRecCli* m_modelo = nullptr;
    ComandosFormulario* m_comandos = nullptr;
    QTabWidget* m_pcFiltros = nullptr;
    widgets::BarManager* m_otros = nullptr;
    QList<recogidas::PaginaValRec*> m_paginas;
    recogidas::PaginaFechasValRec* m_fechas = nullptr;
    recogidas::PaginaClientesValRec* m_clientes = nullptr;
    recogidas::PaginaDepartamentoValRec* m_departamento = nullptr;
    recogidas::PaginaIncidenciasValRec* m_incidencias = nullptr;
    recogidas::PaginaCamposValRec* m_campos = nullptr;
};
