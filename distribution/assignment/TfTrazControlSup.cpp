/*
 * Builds the supervisor's reading window and passes the labels read in it to
 * RegistraLecturaControlSup. Enter in meEnvio reaches meEnvioEnter through a CampoLectura, which
 * receives the code of the reading; the three counters change only when that code is 0. Two check
 * boxes decide whether a destination branch and a delivery date accompany the reading, and their
 * handlers enable and empty the fields beneath them. The session narrows the reading points on
 * offer and decides who may read.
 */
#include "distribution/assignment/TfTrazControlSup.h"

#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "base/appUtilidades.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "base/gorbTextos.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/CampoLectura.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/routines/ProcedimientosEnvio.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

const QString kSiguienteTrazControlSup = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kEdicionTrazControlSup = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

// Starts at "0", so the counters show a number before the first reading; padre owns the label.
QLabel* contadorTrazControlSup(QWidget* padre, const QString& nombre)
{
    auto* l = new QLabel(u"0"_s, padre);
    l->setObjectName(nombre);
    return l;
}

} // namespace

TfTrazControlSup::TfTrazControlSup(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fTrazControlSup"_s);
    setWindowTitle(u"Trazabilidad control supervisor"_s);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* rejilla = new QGridLayout;
    // The table is handed over as a function, so fcdmConsultas is looked up when the field asks
    // for it and not while the window is being built. FiltroPuntosLectura is passed the same way,
    // so the session is read at the time of the call.
    m_punto = new CampoCodigo(
        *this, *contenido, u"beCodPuntoLect"_s, u"edCodPuntoLect"_s, u"Buscar pto. de lectura"_s,
        []() -> MemTable& { return fcdmConsultas->tbConsPuntoLect; }, u"TfManConsPuntoLect"_s, &TfTrazControlSup::FiltroPuntosLectura);
    beCodPuntoLect = m_punto->codigo();
    beCodPuntoLect->setMaxLength(6);
    edCodPuntoLect = m_punto->descripcion();
    rejilla->addWidget(new QLabel(u"Punto de lectura"_s, contenido), 0, 0);
    rejilla->addLayout(m_punto->fila(), 0, 1);

    chbAgeDes = new QCheckBox(u"Agencia de destino"_s, contenido);
    chbAgeDes->setObjectName(u"chbAgeDes"_s);
    rejilla->addWidget(chbAgeDes, 1, 0, 1, 2);
    m_agencia = new CampoCodigo(
        *this, *contenido, u"beCodAgeDes"_s, u"edCodAgeDes"_s, u"Buscar agencia"_s,
        []() -> MemTable& { return fcdmConsultas->tbConsAgencias; }, u"TfManConsAgencias"_s, [] { return QString(); });
    m_agencia->setCampoDescripcion(u"V_NOM"_s);
    beCodAgeDes = m_agencia->codigo();
    // Six is also the width to which the code is padded on leaving the field: "45" becomes
    // "000045".
    beCodAgeDes->setMaxLength(6);
    edCodAgeDes = m_agencia->descripcion();
    // A branch code typed short is padded with zeros before it is looked up.
    m_agencia->setAlSalir([this] { beCodAgeDes->setText(RellenaIzquierda(beCodAgeDes->text(), u"0"_s, 6)); });
    lbCodAgeDes = new QLabel(u"Agencia destino"_s, contenido);
    lbCodAgeDes->setObjectName(u"lbCodAgeDes"_s);
    rejilla->addWidget(lbCodAgeDes, 2, 0);
    rejilla->addLayout(m_agencia->fila(), 2, 1);

    chbFecEntr = new QCheckBox(u"Fecha entrega"_s, contenido);
    chbFecEntr->setObjectName(u"chbFecEntr"_s);
    rejilla->addWidget(chbFecEntr, 3, 0, 1, 2);
    lbFecEntr = new QLabel(u"Fecha entrega"_s, contenido);
    lbFecEntr->setObjectName(u"lbFecEntr"_s);
    cdeFecEntr = new widgets::DateEdit(contenido);
    cdeFecEntr->setObjectName(u"cdeFecEntr"_s);
    lbFecEntr->setBuddy(cdeFecEntr);
    rejilla->addWidget(lbFecEntr, 4, 0);
    rejilla->addWidget(cdeFecEntr, 4, 1);

    meEnvio = new QLineEdit(contenido);
    meEnvio->setObjectName(u"meEnvio"_s);
    QFont letra(u"Arial"_s);
    letra.setPixelSize(15);
    letra.setBold(true);
    meEnvio->setFont(letra);
    rejilla->addWidget(new QLabel(u"Envío"_s, contenido), 5, 0);
    rejilla->addWidget(meEnvio, 5, 1);
    columna->addLayout(rejilla);

    auto* contadores = new QHBoxLayout;
    lbTB = contadorTrazControlSup(contenido, u"lbTB"_s);
    lbL = contadorTrazControlSup(contenido, u"lbL"_s);
    lbR = contadorTrazControlSup(contenido, u"lbR"_s);
    for (const auto& [caption, valor] : {std::pair{u"Total bultos:"_s, lbTB}, {u"Leídos:"_s, lbL}, {u"Restantes:"_s, lbR}}) {
        contadores->addWidget(new QLabel(caption, contenido));
        contadores->addWidget(valor);
        contadores->addSpacing(12);
    }
    contadores->addStretch(1);
    columna->addLayout(contadores);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bCancela = new QPushButton(u"Cerrar"_s, contenido);
    bCancela->setObjectName(u"bCancela"_s);
    botones->addWidget(bCancela);
    columna->addLayout(botones);
    setContenido(contenido);
    // The size hint is taken once the content is in place; fixing it earlier would freeze a size
    // that ignores the controls.
    setFixedSize(sizeHint());

    // Up to 28 characters are accepted, and the pattern also matches an empty text.
    auto* campo = new CampoLectura(*this, *meEnvio, u"[0-9,a-z,A-Z]{0,28}"_s);
    // The reading sounds and shows its error window by itself.
    campo->setSonidos(false);
    campo->setLectura([this] { return meEnvioEnter(); });
    auto* comandos = new ComandosFormulario(this);
    comandos->registra(bCancela, [this] { close(); });
    connect(chbAgeDes, &QCheckBox::toggled, this, [this] { chbAgeDesClick(); });
    connect(chbFecEntr, &QCheckBox::toggled, this, [this] { chbFecEntrClick(); });
    // Both boxes start unticked and have not emitted toggled, so the handlers are called by hand
    // to leave the dependent fields disabled and empty from the start.
    chbAgeDesClick();
    chbFecEntrClick();
}

// The conditions are joined with "and", so each one narrows the list further. A customer login of
// user type "1" gets four: its branch, active, its own customer and not administrator-only. A
// login kind not named here adds no customer condition.
QString TfTrazControlSup::FiltroPuntosLectura()
{
    QString filtro = u"V_COD_AGE = "_s + querytext::quoted(SesionActiva.CodAgencia) + u" and B_ACTIVO = True"_s;
    if (SesionActiva.TipoLogin == LoginKind::Branch)
        filtro += u" and (V_COD_CLI is null or V_COD_CLI = "_s + querytext::quoted(QString()) + u")"_s;
    else if (SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department)
        filtro += u" and V_COD_CLI = "_s + querytext::quoted(SesionActiva.CodCliente);
    if (SesionActiva.TipoUsuario != u"2" && SesionActiva.TipoUsuario != u"3")
        filtro += u" and B_SOLO_ADMIN = False"_s;
    return filtro;
}

// --- show step ---

void TfTrazControlSup::FormShow()
{
    // Unticking a ticked box emits toggled, and its handler then empties and disables the field; a
    // box already unticked emits nothing. The reading point and the counters are not touched here.
    TfFormBase::FormShow();
    chbAgeDes->setChecked(false);
    chbFecEntr->setChecked(false);
}

// The label edit only with the menu entry's writing right.
void TfTrazControlSup::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // The right is compared exactly, so any value other than "LE" leaves the edit disabled, as
    // does having no profile.
    meEnvio->setEnabled(TienePerfil() && DerechoPerfil() == u"LE");
}

void TfTrazControlSup::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString marca = u"[Espacio] Marcar/Desmarcar, "_s;
    setAyudaTeclado(beCodPuntoLect, u"[F3] Buscar pto. de lectura, "_s + kSiguienteTrazControlSup);
    setAyudaTeclado(chbAgeDes, marca + kSiguienteTrazControlSup);
    setAyudaTeclado(chbFecEntr, marca + kSiguienteTrazControlSup);
    setAyudaTeclado(beCodAgeDes, u"[F3] Buscar agencia, "_s + kEdicionTrazControlSup);
    setAyudaTeclado(cdeFecEntr, u"[F3] Buscar fecha, [F11] Aceptar e imprimir etiqueta, "_s + kEdicionTrazControlSup);
    setAyudaTeclado(meEnvio, u"[Intro] Leer bulto, [Esc] Cerrar"_s);
    setAyudaTeclado(bCancela, u"[Intro, Esc] Cerrar"_s);
}

// --- commands ---

void TfTrazControlSup::chbAgeDesClick()
{
    // Code and description are emptied below on ticking as well as on unticking, so a branch typed
    // earlier does not go along with a later reading.
    const bool activa = chbAgeDes->isChecked();
    m_agencia->setHabilitado(activa);
    lbCodAgeDes->setEnabled(activa);
    beCodAgeDes->clear();
    edCodAgeDes->clear();
}

// The date goes back to none on both changes of the box, so ticking it again makes the user enter
// a date anew.
void TfTrazControlSup::chbFecEntrClick()
{
    const bool activa = chbFecEntr->isChecked();
    lbFecEntr->setEnabled(activa);
    cdeFecEntr->setEnabled(activa);
    cdeFecEntr->setDate(std::nullopt);
}

// Returns no value when a check stops the reading before it is registered, 0 when the reading was
// taken and any other number when it was refused. The caller needs the difference between none and
// 0, so the early exits must not return 0.
std::optional<int> TfTrazControlSup::meEnvioEnter()
{
    if (SesionActiva.TipoUsuario != u"3") {
        MuestraMensaje(rsgInformacion, u"Solo un usuario administrador puede trazar"_s, MB_ICONINFORMATION, MB_OK);
        return std::nullopt;
    }
    // The date is checked only while its box is ticked; otherwise the field is disabled and empty,
    // and checking it would block every reading.
    if (chbFecEntr->isChecked() && !CompruebaValor(cdeFecEntr, u"Debe indicar una fecha correcta"_s, true))
        return std::nullopt;
    TLecturaBulto lectura;
    // The state of each box travels beside its value, so the routine can tell a correction that
    // was not asked for from one asked for with an empty value.
    const int codigo = RegistraLecturaControlSup(meEnvio->text(), beCodPuntoLect->text(), NomMenu(), CaptionMenu(), chbAgeDes->isChecked(),
                                                 beCodAgeDes->text(), chbFecEntr->isChecked(), cdeFecEntr->date(), true, lectura, true);
    // A refused reading leaves the counters of the previous one on view.
    if (codigo != 0)
        return codigo;
    lbTB->setText(QString::number(lectura.Total));
    lbL->setText(QString::number(lectura.Leidos));
    // With 5 parcels in the shipment and 2 read, the label shows 3.
    lbR->setText(QString::number(lectura.Total - lectura.Leidos));
    // These codes come with a reading that was accepted: the user is told that the requested
    // correction was not made, and the result is still 0.
    if (lectura.CodErrorControl == 1)
        MuestraMensaje(rsgInformacion, u"No se ha modificado la agencia de destino porque va vacía"_s, MB_ICONINFORMATION, MB_OK);
    else if (lectura.CodErrorControl == 2)
        MuestraMensaje(rsgInformacion, u"No se ha modificado la fecha de entrega porque va vacía"_s, MB_ICONINFORMATION, MB_OK);
    return 0;
}
