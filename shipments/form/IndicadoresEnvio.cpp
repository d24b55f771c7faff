#include "shipments/form/IndicadoresEnvio.h"

#include "data/BranchLookups.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/gorbFormatos.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/DireccionesEnvio.h"
#include "framework/forms/PistasPanel.h"
#include "framework/forms/appDirecciones.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/CamposEnvio.h"
#include "shipments/form/TfEnvios.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

const std::pair<const char*, const char*> tiposAsociacion[] = {
    {"RET", "RETORNO"}, {"ACU", "ACUSE"}, {"DEV", "DEVOLUCIÓN"}, {"REC", "RECANALIZADO"}, {"VOL", "DEVOLUCIÓN ASOCIADA"},
};

const char* const colorPendiente = "rgb(255, 90, 0)";
const char* const colorCambio = "rgb(0, 0, 255)";

bool conFilas(const MemTable& t)
{
    return t.isActive() && !t.isEmpty();
}

// A field of the current row; empty when the table is closed, empty or lacks it.
core::Variant valor(const MemTable& t, const QString& campo)
{
    if (!conFilas(t) || !t.hasField(campo))
        return {};
    return t.value(campo);
}

QString texto(const MemTable& t, const QString& campo)
{
    return valor(t, campo).toString();
}

bool enEdicion(const MemTable& t)
{
    return t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert;
}

// A row of a lookup table by V_COD; none when closed or unknown.
std::optional<int> fila(const MemTable& t, const QString& codigo)
{
    if (!t.isActive() || !t.hasField(u"V_COD"_s))
        return std::nullopt;
    const std::optional<int> f = t.find(u"V_COD"_s, {core::Variant(codigo)});
    return f ? std::optional<int>(*f - 1) : std::nullopt;
}

core::Variant valorFila(const MemTable& t, int f, const QString& campo)
{
    return t.hasField(campo) ? t.valueAt(f, t.fieldIndex(campo)) : core::Variant();
}

// The control's own enabled flag, whatever its panel's.
bool habilitado(const QWidget* w)
{
    return w && !w->testAttribute(Qt::WA_ForceDisabled);
}

} // namespace

IndicadoresEnvio::IndicadoresEnvio(TfEnvios& form) : m_form(form) {}

bool IndicadoresEnvio::cargado() const
{
    return conFilas(fcdmMantenimientos->tbEnvios);
}

void IndicadoresEnvio::MuestraTipoAsociado()
{
    auto* etiqueta = m_form.findChild<QLabel*>(u"lbTipoAsoc"_s);
    etiqueta->hide();
    const QString tipo = cargado() ? texto(fcdmMantenimientos->tbEnvios, u"V_TIPO_ASOC"_s) : QString();
    if (tipo.isEmpty())
        return;
    for (const auto& [codigo, caption] : tiposAsociacion)
        if (tipo == QLatin1String(codigo))
            etiqueta->setText(QString::fromUtf8(caption));
    etiqueta->show();
}

void IndicadoresEnvio::MuestraSegundasDir()
{
    m_form.lbVerDirecciones->hide();
    m_form.bVerDirecciones->hide();
    m_form.bVerDirecciones->setEnabled(false);
    if (cargado() && conFilas(fcdmMantenimientos->tbConsSegDirEnv)) {
        m_form.lbVerDirecciones->show();
        m_form.bVerDirecciones->show();
        m_form.bVerDirecciones->setEnabled(true);
    }
}

void IndicadoresEnvio::HabilitaPais()
{
    const bool multiple = m_form.DestinosMultiples();
    const MemTable& r = multiple ? fcdmMantenimientos->tbEnvDestinos : fcdmMantenimientos->tbEnvios;
    const MemTable& tipos = fcdmConsultas->tbConsTipoServ;
    const std::optional<int> f = fila(tipos, texto(r, u"V_COD_TIPO_SERV"_s));
    m_form.CampoPais(multiple).setHabilitado(f && valorFila(tipos, *f, u"B_INTERNACIONAL"_s).toBool());
}

void IndicadoresEnvio::HabilitaRetorno()
{
    const bool multiple = m_form.DestinosMultiples();
    const MemTable& r = multiple ? fcdmMantenimientos->tbEnvDestinos : fcdmMantenimientos->tbEnvios;
    auto* retorno = m_form.findChild<QWidget*>(multiple ? u"chbdbRetornoDestinos"_s : u"chbdbRetorno"_s);
    if (!retorno)
        return;
    retorno->setEnabled(true);
    const MemTable& tipos = fcdmConsultas->tbConsTipoServ;
    if (const std::optional<int> f = fila(tipos, texto(r, u"V_COD_TIPO_SERV"_s)); f && valorFila(tipos, *f, u"B_RETORNO"_s).toBool())
        retorno->setEnabled(false);
}

void IndicadoresEnvio::HabilitaPagosAduana()
{
    const bool multiple = m_form.DestinosMultiples();
    const QString s = multiple ? u"Destinos"_s : QString();
    MemTable& envios = fcdmMantenimientos->tbEnvios;
    MemTable& r = multiple ? fcdmMantenimientos->tbEnvDestinos : envios;
    QWidget* dua = m_form.findChild<QWidget*>(u"chbdbPagoDUAImp"_s + s);
    QWidget* impuestos = m_form.findChild<QWidget*>(u"chbdbPagoImpDes"_s + s);
    const QString provincia = texto(r, multiple ? u"V_COD_PRO"_s : u"V_COD_PRO_DES"_s);
    const MemTable& provincias = fcdmConsultas->tbConsVarGenProvPagosAgeCargo;
    const bool listada = provincias.isActive() && provincias.hasField(u"V_COD_PRO"_s)
                         && provincias.find(u"V_COD_PRO"_s, {core::Variant(provincia)}).has_value();
    if (!listada) {
        dua->setEnabled(false);
        impuestos->setEnabled(false);
        if (r.isActive() && enEdicion(r)) {
            r.setValue(u"B_PAGO_DUA_IMP"_s, false);
            r.setValue(u"B_PAGO_IMP_DES"_s, false);
        }
        return;
    }
    // The user's choice stays once the boxes are enabled.
    if (habilitado(dua) || habilitado(impuestos))
        return;
    dua->setEnabled(true);
    impuestos->setEnabled(true);
    const QString cliente = texto(envios, u"V_COD_CLI"_s);
    const QString cargo = texto(envios, u"V_COD_AGE_CARGO"_s);
    if (cliente.isEmpty() || !r.isActive() || !enEdicion(r) || cargo.isEmpty())
        return;
    MemTable* clientes = &fcdmMantenimientos->tbClientes;
    if (cargo != SesionActiva.CodAgencia) {
        clientes = &fcdmConsultas->tbConsClientes;
        if (const std::optional<core::Variant> agencia = clientes->param(u"V_COD_AGE"_s); !agencia || agencia->toString() != cargo) {
            clientes->close();
            clientes->setParam(u"V_COD_AGE"_s, cargo);
        }
        if (!clientes->isActive())
            clientes->open();
    }
    const std::optional<int> f = fila(*clientes, cliente);
    if (!f)
        return;
    r.setValue(u"B_PAGO_DUA_IMP"_s, valorFila(*clientes, *f, u"B_PAGO_DUA_IMP_DEF"_s).toBool());
    r.setValue(u"B_PAGO_IMP_DES"_s, valorFila(*clientes, *f, u"B_PAGO_IMP_DES_DEF"_s).toBool());
}

void IndicadoresEnvio::CalculaKmsDestino()
{
    double distancia = 0;
    if (cargado()) {
        const QString s = m_form.DestinosMultiples() ? u"Destinos"_s : QString();
        if (!habilitado(m_form.findChild<QWidget*>(u"bebdCodPais"_s + s))) {
            const auto edit = [&](const QString& n) {
                auto* e = m_form.findChild<QLineEdit*>(n + s);
                return e ? e->text() : QString();
            };
            m_form.Direcciones().PreparaCallejero();
            TfcdmConsultas& c = *fcdmConsultas;
            distancia = ResuelveDireccion(edit(u"bebdCPDes"_s), edit(u"bebdPobDes"_s), edit(u"bebdDirDes"_s), edit(u"cdbeNumDes"_s),
                                          QString(), c.tbConsPoblaCP, c.tbConsCallesCP, c.tbConsPaises.isActive() ? &c.tbConsPaises : nullptr)
                            .km;
        }
    }
    m_form.findChild<QLineEdit*>(u"edKmsCanDes"_s)->setText(QString::number(Redondea(0, distancia * 2)));
}

void IndicadoresEnvio::colorClave(const char* color)
{
    const QString estilo = color ? u"color: %1;"_s.arg(QLatin1String(color)) : QString();
    for (QLineEdit* e : {static_cast<QLineEdit*>(m_form.meCodAgeCargo), static_cast<QLineEdit*>(m_form.meCodAgeOri),
                         static_cast<QLineEdit*>(m_form.meAlbaran)})
        e->setStyleSheet(estilo);
}

void IndicadoresEnvio::MuestraPendienteValidar()
{
    if (m_form.EnvioAnulado())
        return;
    auto* etiqueta = m_form.findChild<QLabel*>(u"lbEstadoEnvio"_s);
    colorClave(nullptr);
    etiqueta->hide();
    const core::Variant validado = cargado() ? valor(fcdmMantenimientos->tbEnvios, u"B_VALIDADO"_s) : core::Variant();
    if (!validado.isEmpty() && !validado.toBool()) {
        colorClave(colorPendiente);
        etiqueta->setText(u"Pend. de validar"_s);
        muestra(*etiqueta, colorPendiente);
    }
}

QLabel* IndicadoresEnvio::etiquetaCambio(const QString& nombre, const QString& marca)
{
    auto* etiqueta = m_form.findChild<QLabel*>(nombre);
    etiqueta->hide();
    if (!cargado() || !valor(fcdmMantenimientos->tbEnvios, marca).toBool())
        return nullptr;
    if (!m_form.EnvioAnulado())
        colorClave(colorCambio);
    return etiqueta;
}

void IndicadoresEnvio::muestra(QLabel& etiqueta, const char* color)
{
    etiqueta.setStyleSheet(u"color: %1;"_s.arg(QLatin1String(color)));
    etiqueta.show();
}

void IndicadoresEnvio::MuestraModificacionDestinatario()
{
    QLabel* etiqueta = etiquetaCambio(u"lbModDestinatario"_s, u"B_MODIF_DEST"_s);
    if (!etiqueta)
        return;
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    const MemTable& adicionales = fcdmMantenimientos->tbEnvDatosAdicionales;
    const bool fecha = !valor(envios, u"D_FEC_ENTR_MOD_DES"_s).isEmpty();
    bool direccion = false;
    for (const QString& campo : {u"V_PERS_CONTACTO_MOD_DES"_s, u"V_TLF_DES_MOD_DES"_s, u"V_CP_DES_MOD_DES"_s, u"V_POB_DES_MOD_DES"_s,
                                 u"V_DIR_DES_MOD_DES"_s, u"V_TIPO_VIA_DES_MOD_DES"_s, u"V_NUM_DES_MOD_DES"_s, u"V_PISO_DES_MOD_DES"_s})
        direccion = direccion || !valor(envios, campo).isEmpty();
    if (!valor(envios, u"V_COD_TIPO_SERV_ANT"_s).isEmpty() && !valor(adicionales, u"V_COD_PUDO"_s).isEmpty()
        && !valor(adicionales, u"V_ID_PUDO"_s).isEmpty())
        etiqueta->setText(u"Cambio a PUDO"_s);
    else if (valor(envios, u"B_REC_DEL_DES"_s).toBool())
        etiqueta->setText(u"Cambio a RED"_s);
    else if (fecha && direccion)
        etiqueta->setText(u"Cambio direc./fecha"_s);
    else if (fecha)
        etiqueta->setText(u"Cambio de fecha"_s);
    else if (direccion)
        etiqueta->setText(u"Cambio de dirección"_s);
    muestra(*etiqueta, colorCambio);
}

void IndicadoresEnvio::MuestraCambioFechaCliente()
{
    QLabel* etiqueta = etiquetaCambio(u"lbFecEntrCli"_s, u"B_FEC_ENTR_CLI"_s);
    if (!etiqueta)
        return;
    // The date itself is not shown.
    if (!valor(fcdmMantenimientos->tbEnvios, u"D_FEC_ENTR_CLI"_s).isEmpty())
        etiqueta->setText(u"Cambio fec. cli."_s);
    muestra(*etiqueta, colorCambio);
}

bool IndicadoresEnvio::clienteDevolucion(const char* campo)
{
    if (SesionActiva.TipoLogin != LoginKind::Customer && SesionActiva.TipoLogin != LoginKind::Department)
        return false;
    if (!conFilas(fcdmMantenimientos->tbEnvAlbDev))
        return false;
    MemTable& clientes = fcdmConsultas->tbConsClientes;
    clientes.close();
    clientes.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    clientes.open();
    const std::optional<int> f = fila(clientes, texto(fcdmMantenimientos->tbEnvios, u"V_COD_CLI"_s));
    return f && valorFila(clientes, *f, QString::fromLatin1(campo)).toBool();
}

void IndicadoresEnvio::MuestraGenEtiqDev()
{
    if (QAction* boton = m_form.Boton(u"tbtnGenEtiqDev"_s))
        boton->setVisible(clienteDevolucion("B_CLI_DEV_ASOC"));
}

void IndicadoresEnvio::MuestraGenRecogida()
{
    if (QAction* boton = m_form.Boton(u"tbtnGenRec"_s))
        boton->setVisible(clienteDevolucion("B_PERM_SOL_REC"));
}

void IndicadoresEnvio::HabilitaRecogidaAsociada()
{
    m_form.bRecAsoc->setEnabled(false);
    if (cargado()
        && (!texto(fcdmMantenimientos->tbEnvios, u"V_COD_REC_ASOC"_s).isEmpty() || !m_form.cdbeCodRecAsoc->text().isEmpty()))
        m_form.bRecAsoc->setEnabled(true);
}

void IndicadoresEnvio::MuestraTipoTransito()
{
    if (!cargado())
        return;
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    const QString tipo = TipoRelacionAgencia(texto(envios, u"V_COD_AGE_CARGO"_s), texto(envios, u"V_COD_AGE_ORI"_s),
                                             texto(envios, u"V_COD_AGE_DES"_s));
    if (tipo == u" ")
        m_form.icbTransito->setCurrentIndex(3);
    else
        m_form.icbTransito->setValue(tipo);
}

void IndicadoresEnvio::MuestraEstadoActual()
{
    auto* estado = m_form.lbEstadoActual;
    auto* fecha = m_form.findChild<QLabel*>(u"lbFecHorUltEst"_s);
    const MemTable& estados = fcdmMantenimientos->tbEnvEstados;
    QString codigo, descripcion, fechaHora;
    const auto* rejilla = m_form.findChild<widgets::Grid*>(u"grdEnvEstados"_s);
    const widgets::GridTableView* vista = rejilla ? rejilla->activeTableView() : nullptr;
    if (vista && estados.isActive() && estados.hasField(u"B_ULT"_s))
        for (int i = 0; i < vista->rowCount(); ++i) {
            const int f = vista->tablePositionOfRow(i);
            if (f < 0 || f >= estados.recordCount() || !valorFila(estados, f, u"B_ULT"_s).toBool())
                continue;
            codigo = valorFila(estados, f, u"V_COD_TIPO_EST"_s).toString();
            descripcion = valorFila(estados, f, u"LV_DES_TIPO_EST"_s).toString();
            const core::Variant alta = valorFila(estados, f, u"D_FEC_HORA_ALTA"_s);
            fechaHora = alta.isEmpty() ? QString() : shortDateTimeText(alta.toDateTime());
            break;
        }
    const bool hay = !codigo.isEmpty();
    estado->setText(hay ? u"Estado actual: %1 - %2"_s.arg(codigo, descripcion) : QString());
    fecha->setText(fechaHora);
    estado->setVisible(hay);
    fecha->setVisible(hay);
}

void IndicadoresEnvio::InstalaPistas()
{
    CamposEnvio& campos = m_form.Campos();
    QWidget* tsEnvio = m_form.Pestana(u"tsEnvio"_s);
    const auto w = [this](const QString& n) { return m_form.findChild<QWidget*>(n); };
    const auto zona = [&](const QString& sufijo, std::function<QString()> texto, QList<QPointer<QWidget>> destinos) {
        return PistasPanel::Zona{w(u"lb"_s + sufijo), w(u"ed"_s + sufijo), w(u"bebd"_s + sufijo), std::move(texto), {}, std::move(destinos)};
    };
    const auto cargo = [&campos] { return campos.HintAgeCargo(); };
    const auto origen = [&campos] { return campos.HintAgeOri(); };
    const auto destino = [&campos] { return campos.HintAgeDes(); };
    QWidget* pnDestinos = m_form.pnEnvioDestinoPosDestinos;
    new PistasPanel(tsEnvio, {zona(u"CodAgeDes"_s, destino, {tsEnvio, m_form.pnEnvioDestinoPos}),
                              zona(u"CodAgeOri"_s, origen, {tsEnvio, m_form.pnEnvioOrigenPos}),
                              zona(u"CodAgeCargo"_s, cargo, {tsEnvio, m_form.pnEnvioFecha})});
    for (auto [panel, sufijo] : {std::pair{m_form.pnEnvioDestinoPos, u"CodAgeDes"_s}, std::pair{pnDestinos, u"CodAgeDesDestinos"_s}})
        new PistasPanel(panel, {zona(sufijo, destino, {tsEnvio, m_form.pnEnvioDestinoPos, pnDestinos})});
    new PistasPanel(m_form.pnEnvioFecha, {zona(u"CodAgeCargo"_s, cargo, {tsEnvio, m_form.pnEnvioFecha})});
    new PistasPanel(m_form.pnEnvioOrigenPos, {zona(u"CodAgeOri"_s, origen, {tsEnvio, m_form.pnEnvioOrigenPos})});
    auto* obs = m_form.findChild<widgets::Memo*>(u"mdbObs"_s);
    const auto memoActivo = [this, obs] {
        return !habilitado(m_form.pnDatosEnvPos) && obs->isVisible() && !obs->toPlainText().isEmpty();
    };
    new PistasPanel(m_form.pnEnvioDatosPos,
                    {PistasPanel::Zona{obs, obs, obs, [obs] { return obs->toPlainText(); }, memoActivo, {m_form.pnEnvioDatosPos}}});
}

PistasPanel* IndicadoresEnvio::Pistas(const QWidget* panel) const
{
    return panel ? panel->findChild<PistasPanel*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
