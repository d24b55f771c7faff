/*
 * Runs the three agency tabs from one table of definitions, which ties each tab's controls to a
 * setting, a column and an error message. A tick goes from the list through Escribe into the
 * model, and AnadeAgencias later reads the settings alone, without the pages. A tab that copies
 * another needs that one created first.
 */
#include "pickups/reports/PaginaAgenciasCons.h"

#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QCheckBox>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

const QList<PaginaAgenciasCons::Definicion>& PaginaAgenciasCons::Definiciones()
{
    // Pages keep a reference to their definition, not a copy, so the list is static and lives as
    // long as the program. Its order is also the order in which the agency conditions are added.
    static const QList<Definicion> definiciones{
        {{u"tsCargo"_s, u"&Cargo"_s, u"chlbAgeCargo"_s, u"chbTodasAgeCargo"_s, u"Todas"_s}, &FiltroConsRecogidas::cargo,
         u"R.V_COD_AGE_CARGO"_s, u"Debe indicar al menos una agencia de cargo"_s},
        {{u"tsOrigen"_s, u"&Origen"_s, u"chlbAgeOri"_s, u"chbTodasAgeOri"_s, u"Todas"_s}, &FiltroConsRecogidas::origen,
         u"R.V_COD_AGE_ORI"_s, u"Debe indicar al menos una agencia de origen"_s},
        {{u"tsDestino"_s, u"D&estino"_s, u"chlbAgeDes"_s, u"chbTodasAgeDes"_s, u"Todas"_s}, &FiltroConsRecogidas::destino,
         u"R.V_COD_AGE_DES"_s, u"Debe indicar al menos una agencia de destino"_s},
    };
    return definiciones;
}

PaginaAgenciasCons::PaginaAgenciasCons(const Definicion& definicion, ContextoPagina<ModeloConsRecogidas> contexto, const PaginaAgenciasCons* modelo,
                                       QWidget* padre)
    : PaginaListaConTodos(definicion.nombres, {.cajaAlLado = true}, padre), m_definicion(definicion), m_contexto(contexto), m_modelo(modelo)
{
    // Both signals are needed: the selection is made of the ticks and of the "Todas" box, and
    // either can change alone.
    connect(chlbLista(), &widgets::CheckList::itemCheckChanged, this, &PaginaAgenciasCons::Escribe);
    connect(chbTodas(), &QCheckBox::toggled, this, &PaginaAgenciasCons::Escribe);
}

void PaginaAgenciasCons::Crea(ComandosFormulario& comandos)
{
    PaginaListaConTodos::Crea(comandos);
    // The copy takes the items as they are at this moment, so the other page must already have run
    // its own Crea.
    if (m_modelo)
        CopiaDe(*m_modelo);
    else
        Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s, QString(), false);
    // Written explicitly so that the model holds the loaded list's state even if the user never
    // touches this tab.
    Escribe();
}

void PaginaAgenciasCons::Escribe()
{
    // The member pointer picks the setting, so the "&Origen" tab writes filtro.origen and leaves
    // cargo and destino alone.
    m_contexto.modelo.Escribe([this](FiltroConsRecogidas& f) { f.*(m_definicion.ajuste) = Seleccion(); });
}

void PaginaAgenciasCons::AnadeAgencias(QueryFragment& consulta, const FiltroConsRecogidas& filtro)
{
    for (const Definicion& d : Definiciones())
        AnadeSeleccion(consulta, d.columna, filtro.*(d.ajuste), d.falta);
}

} // namespace recogidas
