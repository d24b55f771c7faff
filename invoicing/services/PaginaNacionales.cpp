/*
 * Runs the commands on a service's bridge lines, each of which is edited as a delivery note in a
 * separate form. A new line takes its sub-number from ServicioMostrado and some fields from the
 * service's header, and goes to the form in insert state; an existing one goes in edit state. An
 * invoiced line is refused with a notice, after which the focus callback runs if there is one.
 */
#include "invoicing/services/PaginaNacionales.h"

#include "framework/forms/ComandosFormulario.h"
#include "invoicing/notes/bridge/PuenteAlbaran.h"
#include "invoicing/routines/appServicios.h"
#include "invoicing/services/ServicioMostrado.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace facturacion {

PaginaNacionales::PaginaNacionales(ContextoPagina<ServicioMostrado>& contexto, Contexto propio, std::function<void()> enfocaFecha,
                                   QWidget* padre)
    : PaginaLineasServicio(nombreSistema(Nombre), u"&Nacionales e internacionales"_s, contexto, contexto.modelo.Tablas().servPuente,
                           std::move(propio), {NuevoServPuente, EditarServPuente, BorrarServPuente, RefrescarServPuente},
                           u"V_SUBALBARAN:Subalbarán;V_NOM_ORI:Remitente;V_DIR_ORI:Dirección origen;V_POB_ORI:Población origen;"
                           u"V_COD_AGE_ORI:Agencia origen;LV_NOM_AGE_ORI:Nombre de agencia origen;V_NOM_DES:Destinatario;"
                           u"V_DIR_DES:Dirección destino;V_POB_DES:Población destino;V_COD_AGE_DES:Agencia destino;"
                           u"LV_NOM_AGE_DES:Nombre de agencia destino"_s,
                           padre),
      m_enfocaFecha(std::move(enfocaFecha))
{
}

void PaginaNacionales::Crea(ComandosFormulario& comandos)
{
    PaginaLineasServicio::Crea(comandos);
    comandos.abreVentana(nombreSistema(NuevoServPuente), nombreSistema(Albaran));
    comandos.abreVentana(nombreSistema(EditarServPuente), nombreSistema(Albaran));
}

QString PaginaNacionales::TextoNoModificable()
{
    return u"No se puede modificar este servicio envío porque está facturado"_s;
}

QString PaginaNacionales::TextoNoBorrable()
{
    return u"No se puede borrar este servicio envío porque está facturado"_s;
}

void PaginaNacionales::abreAlbaran(bool nueva)
{
    // The bridge gives the form its mode, the "Servicios" entry's rights and caption and, for an
    // existing line, the line's note; it cancels the line unless the form closes with OK.
    AbreAlbaranDesdeServicio(nueva, Tabla());
}

void PaginaNacionales::Nuevo()
{
    // The number is taken before the line exists and is not given back here when the form is
    // cancelled: if 004 is dropped, the next new line gets 005 unless the counter is set again in
    // between.
    const std::optional<QString> sub = servicio().SiguienteSubalbaran();
    // Tested before append, so a service with no numbers left keeps its table as it was.
    if (!sub) {
        propio().informa(u"Información"_s, u"El servicio no admite más de 999 servicios envío"_s);
        return;
    }
    MemTable& t = Tabla();
    t.append();
    t.setValue(u"V_ALBARAN"_s, servicio().Valor(u"V_COD"_s));
    t.setValue(u"V_SUBALBARAN"_s, *sub);
    const MemTable& cabecera = servicio().TablaRegistro();
    // Header and line use the same names for these five fields, so one list serves both sides.
    for (const QString& campo : {u"V_COD_CLI"_s, u"V_COD_CLI_DEP"_s, u"V_COD_CLI_OPEN"_s, u"V_COD_REP"_s, u"B_FACT_MAN_REP"_s})
        t.setValue(campo, cabecera.value(campo));
    abreAlbaran(true);
}

void PaginaNacionales::Editar()
{
    if (!conLinea())
        return;
    MemTable& t = Tabla();
    // Tested before edit, so a refused line never enters edit state and needs no cancel.
    if (EstaFacturado(t)) {
        propio().informa(u"Información"_s, TextoNoModificable());
        // Calling an empty std::function would throw, hence the test.
        if (m_enfocaFecha)
            m_enfocaFecha();
        return;
    }
    t.edit();
    t.setValue(u"B_MODIFICADO"_s, true);
    abreAlbaran(false);
}

void PaginaNacionales::Borrar()
{
    if (!conLinea() || !confirmaBorrar())
        return;
    // Comes after the question, so answering Yes on an invoiced line still ends in the notice.
    if (EstaFacturado(Tabla())) {
        propio().informa(u"Información"_s, TextoNoBorrable());
        if (m_enfocaFecha)
            m_enfocaFecha();
        return;
    }
    Tabla().deleteRecord();
}

void PaginaNacionales::FilaBorrada(const MemTable& tabla)
{
    servicio().AnotaBorradoServPuente(tabla);
}

} // namespace facturacion
