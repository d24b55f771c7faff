/*
 * Creates the shipments of a pickup as a series: one for its main destination and one for each row
 * of tbEnvDestinos. Inicia resets the series; after each save TrasGrabarEnvio writes the server's
 * results back, links the shipment to the pickup and removes the row just served, and then
 * PasoSerie either prepares the next one or closes the window. CancelaEnvio skips one shipment in
 * the same way. They share m_principalGenerado (main destination dealt with), m_esUltimoDestino
 * (this one ends the series) and m_envioSerieOmitido (one was cancelled).
 */
#include "shipments/form/SerieDestinos.h"

#include "data/EjecutaServidor.h"
#include "data/ParametrosProcedimiento.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/AppCom.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RasgosModoAperturaEnvios.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "service/ErrorText.h"
#include "shipments/form/CamposEnvio.h"
#include "shipments/routines/ErroresEnvio.h"
#include "shipments/form/GrabacionEnvio.h"
#include "shipments/form/ParametrosPaGrabaEnvio.h"
#include "shipments/form/ParametrosPaGrabaRecDestinos.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/PaginaEnvio.h"
#include "shipments/form/PaginaFormularioEnvio.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTime>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;
using contract::ErrorText;
using dataset::MemTable;

namespace {

// The shipment row's values that each shipment of a series starts from, as the user entered them.
constexpr std::array<const char*, 18> camposPlantilla{
    "V_ALBARAN",      "D_FEC_HORA_ALTA", "B_TECLE_DES",    "U_GUID",         "V_COD_TIPO_SERV", "F_PESO_VOLPES",
    "F_ALTO_VOLPES",  "F_ANCHO_VOLPES",  "F_LARGO_VOLPES", "V_TIPO_ENV",     "V_COD_AGE_ORI",   "V_COD_AGE_DES",
    "V_COD_PRO_ORI",  "V_COD_PRO_DES",   "F_PORTE_DEB",    "D_FEC_ENTR",     "V_COD_PAIS",      "B_RETORNO"};

const QString kRecuerdaKms = u"Recuerde generar el cargo de kilómetros correspondiente a este envío"_s;

bool editando(const MemTable& t)
{
    return t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert;
}

bool conFilas(const MemTable& t)
{
    return t.isActive() && !t.isEmpty();
}

// Does nothing on a closed or empty table, or on a row already being edited or inserted, so a
// pending change isn't disturbed.
void editaSiHayFila(MemTable& t)
{
    if (conFilas(t) && !editando(t))
        t.edit();
}

MemTable& destinos()
{
    return fcdmMantenimientos->tbEnvDestinos;
}

// 0 stands for the main destination, which has no row here; the document calls take it with that
// meaning.
int idDestino()
{
    return conFilas(destinos()) ? destinos().value(u"I_ID"_s).toInt() : 0;
}

// The pickup's table of the window that opened the form, by the opening mode; none for a mode that
// shows no pickup.
MemTable* tablaRecogida(TModoApertura modo)
{
    switch (Rasgos(modo).ventanaRecogida) {
    case RasgosModoAperturaEnvios::VentanaRecogida::Recogidas:
        return &fcdmMantenimientos->tbRecogidas;
    case RasgosModoAperturaEnvios::VentanaRecogida::InfRecogidas:
        return &fcdmConsultas->tbInfRecogidas;
    case RasgosModoAperturaEnvios::VentanaRecogida::ConsRecogidasRep:
        return &fcdmConsultas->tbConsRecogidasRep;
    case RasgosModoAperturaEnvios::VentanaRecogida::Ninguna:
        break;
    }
    return nullptr;
}

// A refused link or record of a pickup's shipment: the shipment is saved, the link is not.
bool compruebaCodigo(const QString& procedimiento, const remoting::DataParameterArray& salida)
{
    // A missing or empty code counts as success, the same as 0. Any other value is shown to the
    // user here, so callers only have to stop.
    const core::Variant codigo = ValorParametro(salida, u"iCodErrorOut");
    if (codigo.isEmpty() || codigo.toInt() == 0)
        return true;
    const ErrorText texto = ErrorText::ofProcedure(procedimiento, u"iCodErrorOut", codigo.toInt());
    MuestraMensaje(texto.title().isEmpty() ? rsgError : texto.title(), texto.text(), MB_ICONERROR, MB_OK);
    return false;
}

// An agreed time as PA_GRABA_REC_DESTINOS takes it: null at "00:00", else 1 January 1900 plus the
// hour and minute, as a real.
core::Variant horaConcertada(const core::Variant& hora)
{
    if (hora.isEmpty())
        return core::Variant::null();
    // Only the time of day is used: a value at 16:30 gives 1 January 1900 16:30 whatever its own
    // date, and the seconds are dropped.
    const QTime t = hora.toDateTime().time();
    if (t.hour() == 0 && t.minute() == 0)
        return core::Variant::null();
    return core::DateTime::fromParts(1900, 1, 1, t.hour(), t.minute())->days();
}

// Appends a row with the values, change logging and the table's handlers off.
void anadeSinRegistrar(MemTable& tabla, const QStringList& campos, const QList<core::Variant>& valores)
{
    // The guard puts the previous logging setting back even if setting a value or posting throws.
    const bool registra = tabla.logChanges();
    tabla.setLogChanges(false);
    const auto restaura = qScopeGuard([&] { tabla.setLogChanges(registra); });
    tabla.append();
    // The two lists run in parallel: campos and valores need the same length and order.
    for (int i = 0; i < campos.size(); ++i)
        tabla.setValue(campos.at(i), valores.at(i));
    tabla.post();
}

} // namespace

// Returns false when the server refuses the link; the user has already seen the message by then.
bool AsignaEnvioRecogida(const QString& codEnvio, const QString& codRecogida, bool estRealizado, bool addEstRecGenEnv)
{
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vCodEnvio"_s, codEnvio);
    AnadeParametro(entrada, u"vCodRecogida"_s, codRecogida);
    AnadeParametro(entrada, u"bEstRealizado"_s, estRealizado);
    AnadeParametro(entrada, u"bAddEstRecGenEnv"_s, addEstRecGenEnv);
    return compruebaCodigo(u"PA_ASIGNA_ENVIO_RECOGIDA"_s, EjecutaProcedimiento(u"PA_ASIGNA_ENVIO_RECOGIDA"_s, entrada));
}

// The callbacks reach the collaborators through this, not through the parameters, since
// presentacion and propio are moved into members.
SerieDestinos::SerieDestinos(ContextoPagina<EnvioMostrado>& pagina, PresentacionEnvio presentacion, Controles controles, Contexto propio)
    : QObject(&pagina.ventana)
    , m_pagina(pagina)
    , m_presentacion(std::move(presentacion))
    , m_controles(controles)
    , m_propio(std::move(propio))
    , m_navegacion({[] { return &destinos(); },
                    [this] { return m_pagina.modelo.DestinosMultiples(); },
                    [this](bool filas) { m_controles.envio.MuestraDestinosMultiples(filas); },
                    {},
                    [this] { return m_principalGenerado; },
                    [this] { return m_numDestinos; },
                    NavegacionDestinos::Numeracion::Creacion,
                    [this](bool fila) {
                        // Moving to another destination refreshes what depends on it: warning
                        // icons, kilometres and the document list, which falls back to 0, the main
                        // destination, when there is no row.
                        m_controles.envio.ActualizaIconosAvisos();
                        m_presentacion.calculaKmsDestino();
                        m_controles.documentos.FiltraDocumentosDestino(fila ? idDestino() : 0);
                    },
                    [this] {
                        const envios::PaginaEnvio& e = m_controles.envio;
                        // The casts give the list a single element type, as the fields'
                        // description editors and codPoblacion aren't declared alike. Descriptions
                        // are cleared by hand so that the previous destination's texts don't stay
                        // beside the new row.
                        for (QLineEdit* descripcion : {static_cast<QLineEdit*>(e.CampoPais(true).descripcion()),
                                                       static_cast<QLineEdit*>(e.CampoAgenciaDestino(true).descripcion()),
                                                       e.BloqueDestino(true).codPoblacion,
                                                       static_cast<QLineEdit*>(e.CampoTipoServicio(true).descripcion()),
                                                       static_cast<QLineEdit*>(e.CampoSalidaRuta(true).descripcion())})
                            if (descripcion)
                                descripcion->clear();
                        // With a destination added, the shipment on screen can no longer be the
                        // last of the series.
                        m_esUltimoDestino = false;
                        ++m_numDestinos;
                    },
                    [this] {
                        m_presentacion.calculaKmsDestino();
                        enfocaNombre();
                    },
                    [this] { m_controles.documentos.ConfiguraTabDocumentos(); }})
{
}

void SerieDestinos::Conecta()
{
    // Under both sets of destination controls, so that it serves the main destination too.
    QWidget* panel = m_controles.envio.pnEnvioDestino();
    auto* fila = new QHBoxLayout;
    auto* lbEnvDestinos = new QLabel(u"1/1"_s, panel);
    lbEnvDestinos->setObjectName(u"lbEnvDestinos"_s);
    m_navegacion.setContador(lbEnvDestinos);
    fila->addWidget(lbEnvDestinos);
    const std::tuple<const char*, const char*, const char*, void (SerieDestinos::*)()> botones[] = {
        {"bPrimeroDestino", "|<", "Primero", &SerieDestinos::PrimerDestino},
        {"bAnteriorDestino", "<", "Anterior", &SerieDestinos::DestinoAnterior},
        {"bSiguienteDestino", ">", "Siguiente", &SerieDestinos::DestinoSiguiente},
        {"bUltimoDestino", ">|", "Último", &SerieDestinos::UltimoDestino},
        {"bNuevoDestino", "+", "Nuevo destino", &SerieDestinos::NuevoDestino},
    };
    // i advances with the table above, so m_botones needs room for every entry in it.
    size_t i = 0;
    for (const auto& [nombre, texto, sugerencia, comando] : botones) {
        auto* b = new QPushButton(QString::fromUtf8(texto), panel);
        m_botones[i++] = b;
        b->setObjectName(QString::fromLatin1(nombre));
        b->setToolTip(QString::fromUtf8(sugerencia));
        // Without focus, a click on these buttons leaves the field being typed in focused.
        b->setFocusPolicy(Qt::NoFocus);
        // The buttons start hidden; MuestraNavegacion decides when they appear.
        b->hide();
        fila->addWidget(b);
        // The init capture copies the member pointer out of the structured binding, as the command
        // runs long after the loop has ended.
        m_pagina.comandos->registra(b, [this, comando = comando] { (this->*comando)(); });
    }
    fila->addStretch();
    // The row keeps its height whether the buttons show or not, with a glyph or a sign: the
    // destination's rows above stay put.
    const int alto = m_botones.front()->sizeHint().height();
    lbEnvDestinos->setMinimumHeight(alto);
    for (QPushButton* b : m_botones)
        b->setFixedHeight(alto);
    if (auto* caja = qobject_cast<QBoxLayout*>(panel->layout()))
        caja->addLayout(fila);
    else if (panel->layout())
        panel->layout()->addItem(fila);
}

void SerieDestinos::MuestraNavegacion()
{
    // The buttons need both an opening mode that works with a pickup's destinations and at least
    // one row. The counter is refreshed either way.
    const bool mostrar = Rasgos(m_pagina.modelo.ModoApertura()).destinosRecogida && conFilas(destinos());
    for (QPushButton* boton : m_botones)
        if (boton)
            boton->setVisible(mostrar);
    ActualizaContadorDestinos();
}

// Must run before the first save of a series. It also forgets the template of an earlier one, so
// restauraPlantilla can't bring back old values.
void SerieDestinos::Inicia(bool kmsAutorizados)
{
    m_principalGenerado = false;
    m_envioSerieOmitido = false;
    m_kmsAutorizados = kmsAutorizados;
    m_plantilla = {};
    // The main destination has no row, hence the extra one: a pickup with 2 rows counts 3
    // destinations.
    m_numDestinos = (destinos().isActive() ? destinos().recordCount() : 0) + 1;
    // A pickup without destinations is a series of one.
    calculaUltimo();
    MuestraNavegacion();
}

void SerieDestinos::calculaUltimo()
{
    // The row on screen is still in the table while its shipment is pending. With the main
    // destination done, 1 row left means the last shipment; before that, only 0 rows does. With 2
    // rows the flag is false for the main destination, false for the first row and true for the
    // second, once the first has been deleted.
    const int filas = destinos().isActive() ? destinos().recordCount() : 0;
    m_esUltimoDestino = m_principalGenerado ? filas == 1 : filas == 0;
}

// --- the series after a save ---

void SerieDestinos::guardaPlantilla()
{
    // Has to run before the procedure's outputs reach the row, or the next shipment would start
    // from the server's values instead of the user's.
    const MemTable& e = fcdmMantenimientos->tbEnvios;
    for (size_t i = 0; i < camposPlantilla.size(); ++i)
        m_plantilla.valores[i] = e.value(QString::fromLatin1(camposPlantilla[i]));
    // These two are held as plain booleans, so a null comes back as false.
    m_plantilla.pagoDuaImp = e.value(u"B_PAGO_DUA_IMP"_s).toBool();
    m_plantilla.pagoImpDes = e.value(u"B_PAGO_IMP_DES"_s).toBool();
    m_plantilla.guardada = true;
}

void SerieDestinos::restauraPlantilla()
{
    MemTable& e = fcdmMantenimientos->tbEnvios;
    // Nothing happens until a template has been taken, or when there is no shipment row to write
    // to.
    if (!m_plantilla.guardada || !conFilas(e))
        return;
    editaSiHayFila(e);
    for (size_t i = 0; i < camposPlantilla.size(); ++i)
        e.setValue(QString::fromLatin1(camposPlantilla[i]), m_plantilla.valores[i]);
    e.setValue(u"B_PAGO_DUA_IMP"_s, m_plantilla.pagoDuaImp);
    e.setValue(u"B_PAGO_IMP_DES"_s, m_plantilla.pagoImpDes);
}

// Expects the shipment to be saved already, with salidas holding that procedure's outputs. The
// order of the steps matters: the template is taken before the row is overwritten, the documents
// are transferred before a new destination changes its id, and the shipment code is set before the
// links that send it.
void SerieDestinos::TrasGrabarEnvio(const remoting::DataParameterArray& salidas)
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    MemTable& envios = m.tbEnvios;
    // Settled once at the start, because the destination's row is deleted further down and the
    // answer would change.
    const bool multiples = m_pagina.modelo.DestinosMultiples() && conFilas(destinos());
    const bool insercion = m_pagina.modelo.ModoDatos() == EnvioMostrado::TModoDatos::modInsercion;
    const auto salida = [&salidas](const char* nombre) { return ValorParametro(salidas, QString::fromLatin1(nombre)); };

    if (insercion) {
        guardaPlantilla();
        QStringList campos;
        QList<core::Variant> valores;
        for (const SalidaProcedimiento& s : SalidasPaGrabaEnvio) {
            // Only outputs mapped to a column of tbEnvios go to the shipment row; the others are
            // read by name where they are needed.
            if (!s.columna || qstrcmp(s.tabla, "tbEnvios") != 0)
                continue;
            campos.append(QString::fromLatin1(s.columna));
            valores.append(ValorParametro(salidas, QString::fromLatin1(s.nombre)));
        }
        EscribeSinRegistrar(envios, campos, valores);
        const QString albaranDev = salida("vAlbaranDevOut").toString();
        if (!albaranDev.isEmpty())
            GrabacionEnvio::EscribeAlbaranDevolucion(albaranDev);
        // The destination row takes the codes the server settled on as well.
        if (multiples)
            EscribeSinRegistrar(destinos(), {u"V_COD_AGE"_s, u"V_COD_PRO"_s, u"V_COD_PAIS"_s, u"V_COD_TIPO_SERV"_s, u"B_RETORNO"_s},
                                {salida("vCodAgeDesOut"), salida("vCodProDesOut"), salida("vCodPaisOut"), salida("vCodTipoServOut"),
                                 salida("bRetornoOut")});
    }

    // The display is brought up to date and the change logs are emptied only at the end of the
    // series; in between, the form goes straight on to the next shipment.
    if (m_esUltimoDestino) {
        m_presentacion.habilitaPais();
        m_presentacion.habilitaRetorno();
        m_presentacion.configuraFranjaHoraria();
        m_presentacion.muestraDescripciones(envios.isEmpty());
        for (MemTable* t : {&envios, &m.tbEnvAvisos, &m.tbEnvRef})
            if (t->isActive())
                t->clearChanges();
        const int errorEstado = salida("iCodErrorEstOut").toInt();
        if (errorEstado != 0)
            MuestraErrorEstado(QString::number(errorEstado));
    }

    m_pagina.modelo.RecuerdaGuardado();
    // The pickup's own shipment carries the documents of no extra destination.
    m_controles.documentos.TransfiereDocumentos(envios.value(u"V_COD_AGE_CARGO"_s).toString(), envios.value(u"V_COD_AGE_ORI"_s).toString(),
                                multiples ? destinos().value(u"I_ID"_s).toInt() : 0, envios.value(u"V_ALBARAN"_s).toString());

    const core::Variant albaran = salida("vAlbaranOut");
    // The code joins V_COD_AGE_CARGO, V_COD_AGE_ORI and the albarán: "01", "02" and "345" would
    // give "0102345". The server's albarán wins; the row's own is used when none came back.
    m_propio.setCodEnvio(envios.value(u"V_COD_AGE_CARGO"_s).toString() + envios.value(u"V_COD_AGE_ORI"_s).toString() +
                       (albaran.isEmpty() ? envios.value(u"V_ALBARAN"_s) : albaran).toString());

    if (multiples) {
        // A negative id marks a destination the server doesn't know yet. These are two separate
        // tests on purpose: a row at -1 that is recorded as 57 passes the second one and is
        // linked, while a refused one stays negative and is not.
        if (destinos().value(u"I_ID"_s).toInt() < 0)
            grabaDestinoNuevo(salidas);
        if (destinos().value(u"I_ID"_s).toInt() >= 0)
            asignaDestino();
        recuerdaKms();
        // Its shipment exists now.
        destinos().deleteRecord();
    } else {
        // Set even if the link below is refused, since the shipment exists by then and must not be
        // created again.
        m_principalGenerado = true;
        asignaRecogida();
        recuerdaKms();
    }

    // The rows go back to edit state so that the next shipment can be filled in. Closed or empty
    // tables are left alone.
    for (MemTable* t : {&envios, &m.tbEnvAvisos, &m.tbEnvRef})
        editaSiHayFila(*t);
    editaSiHayFila(destinos());
    // Once the main destination is done, the shipments left belong to extra destinations, so their
    // controls are shown.
    m_controles.envio.MuestraDestinosMultiples(m_principalGenerado);
    m_controles.envio.ActualizaIconosAvisos();
}

// Resolves the inputs of PA_GRABA_REC_DESTINOS that aren't plain columns: pickup and shipment
// codes, the results of the save just made, and the converted times.
core::Variant SerieDestinos::ValorFormulario(QStringView nombre, const remoting::DataParameterArray& salidas) const
{
    const MemTable& d = destinos();
    if (nombre == u"CodRecogida")
        return m_propio.codRecogida();
    if (nombre == u"CodEnvio")
        return m_propio.codEnvio();
    if (nombre == u"CodProDes")
        return ValorParametro(salidas, u"vCodProDesOut");
    if (nombre == u"CodAgeDes")
        return ValorParametro(salidas, u"vCodAgeDesOut");
    if (nombre == u"CodTipoServ")
        return ValorParametro(salidas, u"vCodTipoServOut");
    if (nombre == u"HoraConcIni")
        return horaConcertada(d.value(u"SD_HORA_ENV_INI"_s));
    if (nombre == u"HoraConcFin")
        return horaConcertada(d.value(u"SD_HORA_ENV_FIN"_s));
    if (nombre == u"FranjaHoraria") {
        const QString franja = d.value(u"V_FRANJA_HORARIA"_s).toString();
        // Only "M" and "T" pass; anything else, an empty value included, is sent as a single
        // blank.
        return franja == u"M" || franja == u"T" ? franja : u" "_s;
    }
    // An unknown name throws, so a mistake in the parameter table stops the call instead of
    // sending an empty value.
    throw core::Exception(u"Unknown form value "_s + nombre);
}

void SerieDestinos::grabaDestinoNuevo(const remoting::DataParameterArray& salidas)
{
    // The callbacks refer to salidas and this, which is enough because the inputs are built within
    // this call.
    const OrigenesEntradas origenes{[](QStringView tabla) -> MemTable& {
                                        if (tabla != u"tbEnvDestinos")
                                            throw core::Exception(u"No table "_s + tabla + u" for a procedure's input"_s);
                                        return destinos();
                                    },
                                    [this, &salidas](QStringView n) { return ValorFormulario(n, salidas); }};
    const remoting::DataParameterArray salida =
        EjecutaProcedimiento(u"PA_GRABA_REC_DESTINOS"_s, ConstruyeEntradas(EntradasPaGrabaRecDestinos, origenes));
    // On a refusal the row keeps its negative id, which is how TrasGrabarEnvio knows not to link
    // it.
    if (!compruebaCodigo(u"PA_GRABA_REC_DESTINOS"_s, salida))
        return;
    const core::Variant id = ValorParametro(salida, u"iIdOut");
    // Without an id the destination can't be linked, so this is raised as an error rather than
    // stored as 0, which would pass for a valid id.
    if (id.isEmpty())
        throw core::Exception(u"El servidor no ha devuelto el parámetro iIdOut: el destino no ha quedado asociado a la recogida."_s);
    // The id must be in the row before the copy below, which reads I_ID from it.
    EscribeSinRegistrar(destinos(), {u"I_ID"_s}, {id});
    if (Rasgos(m_pagina.modelo.ModoApertura()).ventanaRecogida == RasgosModoAperturaEnvios::VentanaRecogida::Recogidas)
        copiaDestinoARecogida(salidas);
}

void SerieDestinos::copiaDestinoARecogida(const remoting::DataParameterArray& salidas)
{
    MemTable& recDestinos = fcdmMantenimientos->tbRecDestinos;
    if (!recDestinos.isActive())
        return;
    const MemTable& d = destinos();
    // These columns come from the save's outputs, from the form or from a column with another
    // name, such as F_PESO from F_PESO_ORI. The loop below adds those with the same name in both
    // tables. Each field has to be added together with its value.
    QStringList campos{u"V_COD_REC"_s, u"V_COD_PRO"_s, u"V_COD_AGE"_s, u"V_COD_ENV"_s, u"V_COD_TIPO_SERV"_s, u"F_PESO"_s, u"F_PORTE_DEB"_s,
                       u"SD_HORA_CONC_INI"_s, u"SD_HORA_CONC_FIN"_s};
    QList<core::Variant> valores{core::Variant(m_propio.codRecogida()), ValorParametro(salidas, u"vCodProDesOut"),
                                 ValorParametro(salidas, u"vCodAgeDesOut"), core::Variant(m_propio.codEnvio()),
                                 ValorParametro(salidas, u"vCodTipoServOut"), d.value(u"F_PESO_ORI"_s),
                                 ValorParametro(salidas, u"fPorteDebOut"), d.value(u"SD_HORA_ENV_INI"_s), d.value(u"SD_HORA_ENV_FIN"_s)};
    for (const char* c : {"I_ID", "V_NOM", "V_TIPO_VIA", "V_DIR", "V_NUM", "V_PISO", "V_POB", "V_CP", "V_TLF", "V_OBS", "V_REF", "I_BUL",
                          "F_REEMBOLSO", "F_VALOR", "F_COB_CLI", "B_ACUSE", "B_RETORNO", "B_GEST_DES", "B_SABADO", "V_COD_PAIS", "F_IMPUESTO",
                          "F_BASE_IMP", "V_CAMPO_1", "V_CAMPO_2", "V_CAMPO_3", "V_CAMPO_4", "B_CAMPO_5", "V_FRANJA_HORARIA",
                          "V_COD_SAL_RUTA"}) {
        campos.append(QString::fromLatin1(c));
        valores.append(d.value(QString::fromLatin1(c)));
    }
    // The procedure has already recorded this destination on the server, so the local copy is
    // added without logging it as a change to send.
    anadeSinRegistrar(recDestinos, campos, valores);
}

void SerieDestinos::asignaDestino()
{
    const int id = destinos().value(u"I_ID"_s).toInt();
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vCodEnvio"_s, m_propio.codEnvio());
    AnadeParametro(entrada, u"vCodRec"_s, m_propio.codRecogida());
    AnadeParametro(entrada, u"iIdRecDestino"_s, id);
    AnadeParametro(entrada, u"bEstRealizado"_s, m_propio.estadoRealizadoRec());
    // True only for the last shipment of a series in which none was cancelled. With 3 destinations
    // and one skipped, no call sends it as true.
    AnadeParametro(entrada, u"bAddEstRecGenEnv"_s, m_esUltimoDestino && !m_envioSerieOmitido);
    if (!compruebaCodigo(u"PA_ASIGNA_ENVIO_REC_DESTINO"_s, EjecutaProcedimiento(u"PA_ASIGNA_ENVIO_REC_DESTINO"_s, entrada)))
        return;
    // tbRecDestinos is updated only when the pickups window opened the form; in the other modes
    // the server link is all there is to do.
    if (Rasgos(m_pagina.modelo.ModoApertura()).ventanaRecogida != RasgosModoAperturaEnvios::VentanaRecogida::Recogidas)
        return;
    MemTable& recDestinos = fcdmMantenimientos->tbRecDestinos;
    // Both keys are needed, as the row is identified by its pickup and its id. If it isn't found,
    // nothing is written.
    if (recDestinos.isActive() && recDestinos.locate(u"V_COD_REC;I_ID"_s, {core::Variant(m_propio.codRecogida()), core::Variant(id)}))
        EscribeSinRegistrar(recDestinos, {u"V_COD_ENV"_s}, {core::Variant(m_propio.codEnvio())});
}

void SerieDestinos::asignaRecogida()
{
    // After a refused link the pickup's row keeps its old V_COD_ENV, in step with the server.
    if (!AsignaEnvioRecogida(m_propio.codEnvio(), m_propio.codRecogida(), m_propio.estadoRealizadoRec(), m_esUltimoDestino && !m_envioSerieOmitido))
        return;
    // The row updated belongs to whichever window opened the form; a mode without a pickup table
    // has nothing to write.
    if (MemTable* recogidas = tablaRecogida(m_pagina.modelo.ModoApertura()); recogidas && conFilas(*recogidas))
        EscribeSinRegistrar(*recogidas, {u"V_COD_ENV"_s}, {core::Variant(m_propio.codEnvio())});
}

void SerieDestinos::recuerdaKms() const
{
    // Shown after each shipment of the series, because the authorisation given to Inicia holds for
    // all of them.
    if (m_kmsAutorizados)
        MuestraMensaje(rsgError, kRecuerdaKms, MB_ICONINFORMATION, MB_OK);
}

// Runs after TrasGrabarEnvio and still sees the flag as it was during the save. With 2 rows, the
// main destination and the first row each lead to another round; the second row was flagged as
// last, so its save closes the window with Accepted.
void SerieDestinos::PasoSerie()
{
    if (m_esUltimoDestino) {
        m_controles.envio.MuestraDestinosMultiples(false);
        m_pagina.ventana.done(QDialog::Accepted);
        return;
    }
    restauraPlantilla();
    // Recalculated here, once the served row is gone, so that the flag describes the shipment
    // about to be filled in.
    calculaUltimo();
    // Goes through the button's command, so the move to the first destination is the same as a
    // click.
    m_pagina.comandos->pulsa(u"bPrimeroDestino"_s);
}

// --- cancel ---

void SerieDestinos::CancelaEnvio()
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    // Stays set until the next Inicia, so the later shipments of this series send bAddEstRecGenEnv
    // as false.
    m_envioSerieOmitido = true;
    const bool multiples = m_pagina.modelo.DestinosMultiples() && conFilas(destinos());
    // Cancelling the last shipment drops the pending changes and closes the window with Rejected,
    // even if earlier shipments of the series were saved.
    if (m_esUltimoDestino) {
        for (MemTable* t : {&m.tbEnvios, &m.tbEnvAvisos, &m.tbEnvRef, &m.tbEnvDatosAdicionales})
            if (t->isActive())
                CancelaTabla(*t);
        m_controles.campos.BorraDocumentosDestino(multiples ? idDestino() : 0);
        m_controles.campos.MuestraAutorizacionCargoCliente(false);
        m_presentacion.activaEdicion(false);
        m_presentacion.muestraPendienteValidar();
        m_presentacion.muestraModificacionDestinatario();
        m_presentacion.muestraCambioFechaCliente();
        m_controles.envio.MuestraDestinosMultiples(false);
        m_pagina.ventana.done(QDialog::Rejected);
        return;
    }
    if (multiples) {
        MemTable& d = destinos();
        // The documents go first, while the row can still give its id.
        m_controles.campos.BorraDocumentosDestino(idDestino());
        // Cancelling an insertion already removes the row; deleting after that would take a
        // neighbouring one. An existing row leaves edit state first and is then deleted.
        if (d.state() == MemTable::State::Insert) {
            d.cancel();
        } else {
            if (d.state() == MemTable::State::Edit)
                d.cancel();
            d.deleteRecord();
        }
        editaSiHayFila(d);
    } else {
        // A cancelled main destination counts as dealt with, so the series goes on with the rows.
        // With 1 row left, calculaUltimo then marks that one as the last.
        m_principalGenerado = true;
        m_controles.campos.BorraDocumentosDestino(0);
    }
    m_controles.envio.MuestraDestinosMultiples(m_principalGenerado);
    ActualizaContadorDestinos();
    m_controles.envio.ActualizaIconosAvisos();
    m_presentacion.muestraGenEtiqDev();
    m_presentacion.muestraGenRecogida();
    // Runs after the row or the main destination has been dropped, since both enter the
    // calculation.
    calculaUltimo();
    m_pagina.comandos->pulsa(u"bPrimeroDestino"_s);
}

// --- navigation ---

void SerieDestinos::enfocaNombre()
{
    // isVisibleTo asks whether the field would show once the window does, so this also works
    // before the window is on screen, while a field on a hidden panel is passed over.
    if (QWidget* nombre = m_controles.envio.BloqueDestino(true).nombre; nombre && nombre->isEnabled() && nombre->isVisibleTo(&m_pagina.ventana))
        nombre->setFocus(Qt::OtherFocusReason);
}
