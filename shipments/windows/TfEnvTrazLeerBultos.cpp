/*
 * Builds the reading window and handles each label from the edit to the figures on screen. The
 * CampoLectura over meEnvio passes a reading to meEnvioEnter, which records it through
 * RegistraLecturaBulto together with the reading point and the four options. A zero code leads on
 * to the route query and refreshes the destination labels and the counts; any other code goes back
 * to the field with those labels left blank. The session decides which reading points are offered
 * and whether the existence option is shown, and the profile decides whether the edit accepts
 * labels.
 */
#include "shipments/windows/TfEnvTrazLeerBultos.h"

#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/CampoLectura.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/routines/ProcedimientosEnvio.h"
#include "shipments/routines/RutasEnvio.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The "PK" form of a parcel label: charge agency "000000" and a delivery note "7" and its
// characters 7 to 15.
constexpr int LargoEtiquetaPK = 23;

} // namespace

TfEnvTrazLeerBultos::TfEnvTrazLeerBultos(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEnvTrazLeerBultos"_s);
    setWindowTitle(u"Lectura de bultos de envíos"_s);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* pnDatos = new QWidget(contenido);
    pnDatos->setObjectName(u"pnDatos"_s);
    auto* rejilla = new QGridLayout(pnDatos);
    auto* lbPunto = new QLabel(u"Punto de lectura"_s, pnDatos);
    lbPunto->setObjectName(u"lbPuntoLect"_s);
    // FiltroPuntosLectura goes in as a function, not as a ready string, and its result depends on
    // the session. The CampoCodigo creates both edits, and the public pointers below are just
    // shortcuts to them.
    m_punto = new CampoCodigo(*this, *pnDatos, u"beCodPuntoLect"_s, u"edCodPuntoLect"_s, u"Buscar punto de lectura"_s,
                              []() -> dataset::MemTable& { return fcdmConsultas->tbConsPuntoLect; }, u"TfManConsPuntoLect"_s,
                              &TfEnvTrazLeerBultos::FiltroPuntosLectura);
    beCodPuntoLect = m_punto->codigo();
    edCodPuntoLect = m_punto->descripcion();
    rejilla->addWidget(lbPunto, 0, 0);
    rejilla->addLayout(m_punto->fila(), 0, 1);
    auto* lbBulto = new QLabel(u"Bulto"_s, pnDatos);
    lbBulto->setObjectName(u"lbEnvio"_s);
    meEnvio = new widgets::TextEdit(pnDatos);
    meEnvio->setObjectName(u"meEnvio"_s);
    rejilla->addWidget(lbBulto, 1, 0);
    rejilla->addWidget(meEnvio, 1, 1);
    int fila = 2;
    for (auto [casilla, nombre, texto] :
         {std::tuple{&chbMensaje, u"chbMensaje"_s, u"Mostrar mensajes de error"_s},
          std::tuple{&chbExistenciaEnvio, u"chbExistenciaEnvio"_s, u"Verificar la existencia del envío"_s},
          std::tuple{&chbValidarEnvio, u"chbValidarEnvio"_s, u"Validar envío si se leen todos sus bultos"_s},
          std::tuple{&chbVerificarBultoLeido, u"chbVerificarBultoLeido"_s, u"Verificar si el bulto ya ha sido leído"_s}}) {
        *casilla = new QCheckBox(texto, pnDatos);
        (*casilla)->setObjectName(nombre);
        (*casilla)->setChecked(true);
        // Rows 0 and 1 hold the reading point and the label edit, so the four boxes take rows 2 to
        // 5 in the order of the list.
        rejilla->addWidget(*casilla, fila++, 1);
    }
    columna->addWidget(pnDatos);

    QFont grande = font();
    grande.setPointSize(grande.pointSize() * 2);
    grande.setBold(true);
    // These start empty, unlike the counts further down, which start at "0". meEnvioEnter fills
    // them after a good reading.
    for (auto [etiqueta, nombre] : {std::pair{&lbAgeDestino, u"lbAgeDestino"_s}, std::pair{&lbRutaDist, u"lbRutaDist"_s},
                                    std::pair{&lbZona, u"lbZona"_s}}) {
        *etiqueta = new QLabel(contenido);
        (*etiqueta)->setObjectName(nombre);
        (*etiqueta)->setFont(grande);
        columna->addWidget(*etiqueta);
    }
    auto* cuentas = new QHBoxLayout;
    for (auto [etiqueta, nombre, texto] : {std::tuple{&lbTB, u"lbTB"_s, u"Total bultos:"_s}, std::tuple{&lbL, u"lbL"_s, u"Leídos:"_s},
                                           std::tuple{&lbR, u"lbR"_s, u"Restantes:"_s}}) {
        auto* titulo = new QLabel(texto, contenido);
        titulo->setObjectName(nombre + u"Titulo"_s);
        *etiqueta = new QLabel(u"0"_s, contenido);
        (*etiqueta)->setObjectName(nombre);
        (*etiqueta)->setFont(grande);
        cuentas->addWidget(titulo);
        cuentas->addWidget(*etiqueta);
    }
    cuentas->addStretch(1);
    columna->addLayout(cuentas);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bCancela = new QPushButton(u"Cerrar"_s, contenido);
    bCancela->setObjectName(u"bCancela"_s);
    botones->addWidget(bCancela);
    columna->addLayout(botones);
    setContenido(contenido);

    // Hiding the box does not untick it: for the other login kinds it stays checked, so
    // meEnvioEnter keeps passing true for the existence check.
    chbExistenciaEnvio->setVisible(SesionActiva.TipoLogin == LoginKind::Branch);
    // The clicked signal answers the user and not setChecked, so ticking the boxes during
    // construction does not run the rule.
    connect(chbExistenciaEnvio, &QCheckBox::clicked, this, [this] { EjecutaComando([this] { chbExistenciaEnvioClick(); }); });
    m_campo = new CampoLectura(*this, *meEnvio, u"[0-9,a-z,A-Z]{0, 28}"_s);
    // The reading sounds and shows its error window itself.
    m_campo->setSonidos(false);
    // The result code of meEnvioEnter is handed on as an optional that holds a value in every
    // case, zero included.
    m_campo->setLectura([this]() -> std::optional<int> { return meEnvioEnter(); });

    auto* comandos = new ComandosFormulario(this);
    comandos->registra(bCancela, [this] { close(); });
}

// Joins the conditions with "and", starting from the session's branch and the active points. A
// branch login gets the points with no customer, while a customer or department login gets those
// of its own customer. The brackets round the "or" matter: without them the empty customer code
// alone would satisfy the filter and let in points of other branches.
QString TfEnvTrazLeerBultos::FiltroPuntosLectura()
{
    QString filtro = u"V_COD_AGE = "_s + querytext::quoted(SesionActiva.CodAgencia) + u" and B_ACTIVO = True"_s;
    if (SesionActiva.TipoLogin == LoginKind::Branch)
        filtro += u" and (V_COD_CLI is null or V_COD_CLI = "_s + querytext::quoted(QString()) + u')';
    else if (SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department)
        filtro += u" and V_COD_CLI = "_s + querytext::quoted(SesionActiva.CodCliente);
    // User types other than "2" and "3" do not see the points marked B_SOLO_ADMIN.
    if (SesionActiva.TipoUsuario != u"2" && SesionActiva.TipoUsuario != u"3")
        filtro += u" and B_SOLO_ADMIN = False"_s;
    // Points of types "A" and "C" are left out for every login kind.
    return filtro + u" and V_TIPO <> "_s + querytext::quoted(u"A"_s) + u" and V_TIPO <> "_s + querytext::quoted(u"C"_s);
}

void TfEnvTrazLeerBultos::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString navega = rsTeclasCerrarNavega.text();
    for (QCheckBox* casilla : {chbMensaje, chbExistenciaEnvio, chbValidarEnvio, chbVerificarBultoLeido})
        setAyudaTeclado(casilla, rsTeclasMarcar.text() + u", "_s + navega);
    setAyudaTeclado(beCodPuntoLect, rsTeclasPuntoLectura.text() + u" , "_s + navega);
    setAyudaTeclado(meEnvio, rsTeclasLeerBulto.text() + u", "_s + rsTeclaEscCerrar.text());
    setAyudaTeclado(bCancela, rsTeclaIntroEscCerrar.text());
}

void TfEnvTrazLeerBultos::FormShow()
{
    TfFormBase::FormShow();
    // Without a profile, or with a right other than "LE", the window still opens but no label can
    // be entered.
    meEnvio->setEnabled(TienePerfil() && DerechoPerfil() == u"LE");
}

void TfEnvTrazLeerBultos::chbExistenciaEnvioClick()
{
    // Error messages depend on the existence check. Turning the check off clears and disables
    // chbMensaje; turning it on again enables the box but leaves it unticked, so the user has to
    // tick it again.
    chbMensaje->setEnabled(chbExistenciaEnvio->isChecked());
    if (!chbExistenciaEnvio->isChecked())
        chbMensaje->setChecked(false);
}

int TfEnvTrazLeerBultos::meEnvioEnter()
{
    // Cleared before recording, so a failed reading cannot leave the previous parcel's destination
    // on screen. The three counts are not cleared and keep the figures of the last good reading.
    for (QLabel* etiqueta : {lbAgeDestino, lbRutaDist, lbZona})
        etiqueta->clear();
    const QString etiqueta = meEnvio->text();
    TLecturaBulto lectura;
    // Fills lectura with the parcel counts used below. A code other than zero ends the method
    // before the route query.
    const int codigo = RegistraLecturaBulto(etiqueta, beCodPuntoLect->text().trimmed(), NomMenu(), CaptionMenu(),
                                            chbValidarEnvio->isChecked(), chbMensaje->isChecked(), lectura, true,
                                            chbExistenciaEnvio->isChecked(), chbVerificarBultoLeido->isChecked());
    if (codigo != 0)
        return codigo;
    // All three signs are required: 23 characters, "PK" at the start and "U" at the end. A label
    // missing one of them is cut as an ordinary one.
    const bool pk = etiqueta.size() == LargoEtiquetaPK && etiqueta.startsWith(u"PK"_s) && etiqueta.endsWith(u'U');
    // An ordinary label carries the charge agency in its first 6 characters and the delivery note
    // in the next 10: "0001237000000001" and whatever follows gives "000123" and "7000000001". In
    // a PK label that starts "PK1234000456789", the 9 characters from the seventh are "000456789",
    // which makes the delivery note "7000456789", again 10 long.
    const QString ageCargo = pk ? u"000000"_s : etiqueta.left(6);
    const QString albaran = pk ? u"7"_s + etiqueta.mid(6, 9) : etiqueta.mid(6, 10);
    const TRutaDestino ruta = ConsultaRutaDestino(ageCargo, albaran);
    lbAgeDestino->setText(ruta.NomAgeDes);
    lbRutaDist->setText(ruta.CodRutaDis + u' ' + ruta.DesRutaDis);
    lbZona->setText(ruta.Zona);
    lbTB->setText(QString::number(lectura.Total));
    lbL->setText(QString::number(lectura.Leidos));
    // The remainder is worked out here: 5 parcels with 3 read leaves 2.
    lbR->setText(QString::number(lectura.Total - lectura.Leidos));
    return codigo;
}
