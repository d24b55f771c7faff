#pragma once

#include "framework/forms/PaginaFormulario.h"
#include "pickups/reports/PaginaValRec.h"

class CampoCodigo;
class QLabel;

namespace recogidas {

// "Rango de clientes" (tsClientes), a branch user's only: "Desde" (bedCliDesde, edNomCliDesde) and
// "Hasta" (bedCliHasta, edNomCliHasta), customer codes of up to 5 characters looked up in
// tbClientes ("TfManClientes", F3).
class PaginaClientesValRec : public PaginaFormulario, public PaginaValRec {
    Q_OBJECT

public:
    explicit PaginaClientesValRec(ContextoPagina<ModeloInfRecCli> contexto, QWidget* padre = nullptr);

    PaginaFormulario& Hoja() override { return *this; }
    void Escribe() const override;
    void PasoMostrar() override;
    void CargaAyudas() override;

    CampoCodigo& Desde() const { return *m_desde; }
    CampoCodigo& Hasta() const { return *m_hasta; }

    // A customer or department login: the session's customer, never a range; a branch user: the
    // range given, either bound alone.
    static void AnadeClientes(QueryFragment& consulta, const FiltroInfRecCli& filtro);

private:
    CampoCodigo* m_desde = nullptr;
    CampoCodigo* m_hasta = nullptr;
};

// "Departamento" (tsDepartamento), a customer's or department's: the department code (bedCodDep)
// with its name (edNomDep) among the session customer's departments of its agency
// ("TfManCliDep", F3); a department login has its own set and cannot change it.
class PaginaDepartamentoValRec : public PaginaFormulario, public PaginaValRec {
    Q_OBJECT

public:
    explicit PaginaDepartamentoValRec(ContextoPagina<ModeloInfRecCli> contexto, QWidget* padre = nullptr);

    PaginaFormulario& Hoja() override { return *this; }
    void Escribe() const override;
    void PasoMostrar() override;
    void CargaAyudas() override;

    CampoCodigo& Departamento() const { return *m_departamento; }

    // The departments of the session's customer and agency.
    static QString FiltroDepartamentos();
    // For a customer or department login, the department given.
    static void AnadeDepartamento(QueryFragment& consulta, const FiltroInfRecCli& filtro);

private:
    QLabel* m_etiqueta = nullptr;
    CampoCodigo* m_departamento = nullptr;
};

} // namespace recogidas
