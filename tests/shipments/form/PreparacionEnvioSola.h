/*
 * Runs the shipment preparation without its form: the pages, header, notices, save and loads are
 * real objects, while the display steps and call-backs are lambdas that append a word to pasos.
 * The constructor creates the pages' controls, builds grabacion, hands it to preparacion,
 * registers the commands and opens the local tables. A test then edits the shown shipment and
 * calls nuevo(), which sets the opening mode and runs the button's command, and afterwards reads
 * the tables and the order of the words in pasos. The lambdas hold this, so the fixture has to
 * stay where it was built.
 */
#pragma once

#include "framework/forms/AvisosRegistro.h"
#include "framework/forms/DireccionesFormulario.h"
#include "shipments/form/CabeceraEnvio.h"
#include "shipments/form/GrabacionEnvio.h"
#include "shipments/form/PaginaCargos.h"
#include "shipments/form/PaginaEstados.h"
#include "shipments/form/PaginaGarantias.h"
#include "shipments/form/PaginaPartesCobertura.h"
#include "shipments/form/PreparacionEnvio.h"
#include "shipments/routines/CargasEnvio.h"
#include "tests/shipments/form/CamposEnvioSolos.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QStringList>
#include <QtWidgets/QPushButton>

#include <functional>
#include <optional>

namespace shipmentstest {

// "Nuevo" alone: the preparation on the shipment page with the header's field rules, a header, the
// states page, the address blocks, the notices, the save and the loads of its own, over local
// tables (a branch login of 000001; the shown shipment 000001 000001 0000000007 being edited). The
// form's display steps and call-backs are noted in pasos; preparaRecogida stands for the pickup
// modes' part.
struct PreparacionEnvioSola : CamposEnvioSolos {
    PreparacionEnvioSola()
    {
        // The address drop-downs hang under the window's edits.
        paginas.setParent(&ventana);
        // The pages get their controls before the save and the preparation are built on them.
        for (envios::PaginaFormularioEnvio* p : std::initializer_list<envios::PaginaFormularioEnvio*>{estados, cargos, partes, garantias}) {
            p->AnadeA(paginas);
            p->Crea(comandos);
        }
        // The default presentation and context leave the save's call-backs empty, so nothing it
        // would display reaches pasos. It has to be emplaced first because the preparation below
        // dereferences it.
        grabacion.emplace(contexto, PresentacionEnvio{},
                          GrabacionEnvio::Controles{*pagina, *estados, *cargos, pagina->Documentacion(), *partes, *garantias, refresca},
                          GrabacionEnvio::Contexto{});
        preparacion.emplace(contexto, presentacion(),
                            PreparacionEnvio::Controles{cabecera, *pagina, *estados, campos, direcciones, avisos, cargas, *grabacion},
                            PreparacionEnvio::Contexto{[this](const dataset::MemTable* tabla, bool) {
                                                           // The table's object name ends the word, which tells
                                                           // the notices of one table from those of another;
                                                           // the bool is ignored.
                                                           pasos.append(QStringLiteral("avisos de ") + (tabla ? tabla->objectName() : QString()));
                                                       },
                                                       [this](bool anulado) { pasos.append(anulado ? QStringLiteral("anulado") : QStringLiteral("no anulado")); },
                                                       [this] {
                                                           pasos.append(QStringLiteral("recogida"));
                                                           // An empty std::function throws when called, hence
                                                           // the test. It is read at each call, so a test may
                                                           // set preparaRecogida after the fixture is built.
                                                           if (preparaRecogida)
                                                               preparaRecogida();
                                                       }});
        // Has to come before nuevo(), which runs the command through comandos and not by clicking
        // a widget.
        preparacion->RegistraComandos();
        TfcdmMantenimientos& m = dm.mantenimientos;
        TfcdmConsultas& c = dm.consultas;
        // These tables open without rows, so the values a test expects have to come from the shown
        // shipment, the session or the row added below.
        for (dataset::MemTable* t : {&m.tbEnvAvisos, &m.tbEnvRef, &m.tbClientes, &m.tbCliDirHab, &c.tbConsTipoServ, &c.tbConsPobla,
                                     &c.tbConsCalles, &c.tbConsPoblaCP, &c.tbConsCallesCP})
            DataModules::openLocal(*t);
        // The single generated service type: it is where the ACU expected of an acknowledgement
        // comes from. The other derived modes have no such row here.
        DataModules::openLocal(dm.consultas.tbConsVarGen,
                               {{{QStringLiteral("V_NOM"), core::Variant(QStringLiteral("ServGenAutoAcu"))},
                                 {QStringLiteral("V_VALOR"), core::Variant(QStringLiteral("ACU"))},
                                 {QStringLiteral("V_TIPO"), core::Variant(QStringLiteral("TEXTO"))}}});
    }

    // Every display step notes its name.
    PresentacionEnvio presentacion()
    {
        // The lambda keeps the pointer and not a copy of the text, so the name has to be a string
        // literal.
        const auto paso = [this](const char* nombre) { return [this, nombre] { pasos.append(QString::fromLatin1(nombre)); }; };
        PresentacionEnvio p;
        p.muestraEnvio = [this](const TClaveEnvio&, bool) { pasos.append(QStringLiteral("muestra")); };
        p.cierraTablas = [this](bool completo) { pasos.append(completo ? QStringLiteral("cierra todo") : QStringLiteral("cierra")); };
        p.muestraDescripciones = [this](bool limpia) { pasos.append(limpia ? QStringLiteral("limpia descripciones") : QStringLiteral("descripciones")); };
        p.activaEdicion = [this](bool edicion) { pasos.append(edicion ? QStringLiteral("edición") : QStringLiteral("consulta")); };
        // Steps without arguments are assigned through a pointer to member. One that is missing
        // from this list stays an empty function.
        for (auto [miembro, nombre] : std::initializer_list<std::pair<std::function<void()> PresentacionEnvio::*, const char*>>{
                 {&PresentacionEnvio::muestraCodigo, "código"}, {&PresentacionEnvio::muestraImportes, "importes"},
                 {&PresentacionEnvio::configuraPestanas, "pestañas"}, {&PresentacionEnvio::muestraTipoAsociado, "tipo asociado"},
                 {&PresentacionEnvio::muestraSegundasDir, "segundas direcciones"}, {&PresentacionEnvio::muestraPendienteValidar, "pendiente validar"},
                 {&PresentacionEnvio::muestraModificacionDestinatario, "modificación destinatario"},
                 {&PresentacionEnvio::muestraCambioFechaCliente, "cambio fecha cliente"}, {&PresentacionEnvio::muestraGenEtiqDev, "etiqueta devolución"},
                 {&PresentacionEnvio::muestraGenRecogida, "recogida devolución"}, {&PresentacionEnvio::habilitaRecogidaAsociada, "recogida asociada"},
                 {&PresentacionEnvio::muestraTipoTransito, "tránsito"}, {&PresentacionEnvio::muestraEstadoActual, "estado actual"},
                 {&PresentacionEnvio::calculaKmsDestino, "kilómetros"}, {&PresentacionEnvio::habilitaPais, "país"},
                 {&PresentacionEnvio::habilitaRetorno, "retorno"}, {&PresentacionEnvio::configuraFranjaHoraria, "franja"},
                 {&PresentacionEnvio::habilitaPagosAduana, "aduana"}})
            p.*miembro = paso(nombre);
        return p;
    }

    // "Nuevo" in that opening mode, by its button; it shows no box of its own.
    bool nuevo(TModoApertura modo)
    {
        envio.setModoApertura(modo);
        // Cleared after the mode is set, so that the order in pasos is that of the command alone.
        pasos.clear();
        const bool corrio = comandos.pulsa(QString::fromUtf16(envios::PaginaEnvio::Nuevo));
        // Joined into one string so that a failure prints the texts of the boxes.
        EXPECT_EQ(mensajes.texts().join(u'|').toStdString(), "");
        return corrio;
    }

    MessageBoxRecorder mensajes;
    QStringList pasos;
    std::function<void()> preparaRecogida;
    CabeceraEnvio cabecera{ventana, nullptr};
    // paginas is the parent of the four pages and deletes them; these pointers do not own.
    envios::PaginaEstados* estados = new envios::PaginaEstados(contexto, {[] {}, [] {}, [] {}, [] {}, [] {}, [](int) {}}, &paginas);
    envios::PaginaCargos* cargos = new envios::PaginaCargos(contexto, envios::PaginaCargos::Contexto{[] {}}, &paginas);
    envios::PaginaPartesCobertura* partes = new envios::PaginaPartesCobertura(
        contexto, envios::PaginaPartesCobertura::Contexto{[](const QString&) { return std::optional<bool>(); }, [] {}}, &paginas);
    envios::PaginaGarantias* garantias = new envios::PaginaGarantias(contexto, &paginas);
    QPushButton refresca;
    // Calls pagina while the members are being initialised, which works because the base class
    // that holds it is already built.
    DireccionesFormulario direcciones{dm.consultas, dm.mantenimientos.tbCliDirHab, pagina->ContextoDirecciones()};
    AvisosRegistro avisos{AvisosRegistro::Contexto{&ventana, pagina->pnEnvioFecha(), [this] { return envio.DestinosMultiples(); },
                                            [this] { pagina->ActualizaIconosAvisos(); }, &dm.mantenimientos.tbEnvios,
                                            &dm.mantenimientos.tbEnvAvisos, &dm.mantenimientos.tbEnvDestinos, &dm.mantenimientos.tbCliDirHab,
                                            {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN")}}};
    CargasEnvio cargas{dm.client, dm.mantenimientos, dm.consultas};
    // Optional because both are built in the constructor's body. Being declared last, they are
    // destroyed before the members they refer to, the preparation ahead of the save.
    std::optional<GrabacionEnvio> grabacion;
    std::optional<PreparacionEnvio> preparacion;
};

} // namespace shipmentstest
