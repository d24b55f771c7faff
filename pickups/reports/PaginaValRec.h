#pragma once

#include "framework/forms/ContextoPagina.h"
#include "pickups/reports/FiltroInfRecCli.h"
#include "framework/forms/PaginaListaConTodos.h"

#include <QtCore/QList>
#include <QtCore/QStringView>

#include <functional>

class PaginaFormulario;
class QueryFragment;

namespace widgets {
class CheckList;
}

namespace recogidas {

class ModeloInfRecCli;

// The steps the host asks of every filter page, in its order. A page writes its settings into the
// model's filter (Escribe) and gives its piece of the fragment by static functions over them.
class PaginaValRec {
public:
    explicit PaginaValRec(ContextoPagina<ModeloInfRecCli> contexto) : m_contexto(contexto) {}
    virtual ~PaginaValRec() = default;
    PaginaValRec(const PaginaValRec&) = delete;
    PaginaValRec& operator=(const PaginaValRec&) = delete;

    // The tab sheet itself.
    virtual PaginaFormulario& Hoja() = 0;
    // Its controls into the model's filter.
    virtual void Escribe() const = 0;
    // The show step: what the login kind and the session's preferences make of the page.
    virtual void PasoMostrar() {}
    // The key help of its controls.
    virtual void CargaAyudas() {}
    // The check lists whose ticks the window's preferences keep.
    virtual QList<PaginaListaConTodos<>*> ListasPerfil() { return {}; }

protected:
    ContextoPagina<ModeloInfRecCli> m_contexto;
};

// A check list tab of the validation: its names, the filter setting it writes, the column its
// codes filter and the message when none is checked.
struct DefinicionListaValRec {
    QStringView pagina, caption, lista, caja, textoCaja;
    SeleccionConTodos FiltroInfRecCli::*ajuste;
    QStringView columna, falta;
};

inline constexpr DefinicionListaValRec kListaOrigenValRec{
    u"tsOrigen", u"Origen", u"chlbAgeOri", u"chbTodasAgeOri", u"Todas", &FiltroInfRecCli::origen,
    u"R.V_COD_AGE_ORI", u"Debe indicar al menos una agencia de origen"};
inline constexpr DefinicionListaValRec kListaDestinoValRec{
    u"tsDestino", u"Destino", u"chlbAgeDes", u"chbTodasAgeDes", u"Todas", &FiltroInfRecCli::destino,
    u"R.V_COD_AGE_DES", u"Debe indicar al menos una agencia de destino"};
// The last state's codes go into an exists over REC_ESTADOS (AnadeUltimoEstado).
inline constexpr DefinicionListaValRec kListaEstadosValRec{
    u"tsUltEstado", u"Último estado", u"chlbEstados", u"chbTodosEstados", u"Todos", &FiltroInfRecCli::estados,
    u"EST.V_COD_TIPO_EST", u"Debe indicar al menos un estado"};
inline constexpr DefinicionListaValRec kListaTiposServValRec{
    u"tsTipoServ", u"Tipo servicio", u"chlbTiposServ", u"chbTodosTiposServ", u"Todos", &FiltroInfRecCli::tiposServ,
    u"R.V_COD_TIPO_SERV", u"Debe indicar al menos un tipo de servicio"};

// The incident types, in the tab "Incidencias" beside its three boxes (PaginaIncidenciasValRec).
inline constexpr DefinicionListaValRec kListaTiposIncValRec{
    u"tsIncidencias", u"Incidencias", u"chlbTiposInc", u"chbTodasTiposInc", u"Todas", &FiltroInfRecCli::tiposInc,
    u"INCI.V_COD_TIPO_INC", u"Debe indicar al menos una incidencia"};

// A tab that is one check list under its "Todas"/"Todos" box, filled at the create step.
class PaginaListaValRec : public PaginaListaConTodos<>, public PaginaValRec {
    Q_OBJECT

public:
    PaginaListaValRec(const DefinicionListaValRec& definicion, ContextoPagina<ModeloInfRecCli> contexto,
                      std::function<void(PaginaListaConTodos&)> carga, QWidget* padre = nullptr);

    PaginaFormulario& Hoja() override { return *this; }
    void Crea(ComandosFormulario& comandos) override;
    void Escribe() const override;
    void CargaAyudas() override;
    QList<PaginaListaConTodos<>*> ListasPerfil() override { return {this}; }

    // Nothing while the list's box is checked; else its codes as one OR group on its column, or
    // its message when none is checked.
    static void AnadeLista(QueryFragment& consulta, const FiltroInfRecCli& filtro, const DefinicionListaValRec& definicion);
    // The last state among the checked ones: an exists over REC_ESTADOS.
    static void AnadeUltimoEstado(QueryFragment& consulta, const FiltroInfRecCli& filtro);

private:
    const DefinicionListaValRec& m_definicion;
    std::function<void(PaginaListaConTodos&)> m_carga;
};

} // namespace recogidas
