/*
 * Lets the user tick tracking reading points and prints them through the ImprPuntoLect report.
 * CargaPuntos reads tbConsPuntoLect, filters and sorts its rows, and fills the list together with
 * m_agencias, which holds the branch of the item at the same index. Consulta walks both in step to
 * build a where clause, and bImprimirClick passes that clause to tbConsImprPuntoLect as AddSQL.
 * Choosing another group runs CargaPuntos again, so the list must be rebuilt before Consulta can
 * reflect the new group.
 */
#include "distribution/prints/TfImprPuntosLect.h"

#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/EtiquetasCliente.h"
#include "framework/forms/appEtiquetas.h"
#include "framework/forms/VentanaImpresion.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/TextEdit.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Keeps the three texts of a row together while sorting, so that the list and m_agencias can be
// filled from the same sorted sequence.
struct PuntoLectura {
    QString codigo;
    QString agencia;
    QString descripcion;
};

QString textoPuntoLect(const dataset::MemTable& t, int fila, const char* campo)
{
    return t.valueAt(fila, t.fieldIndex(QString::fromLatin1(campo))).toString();
}

bool marcaPuntoLect(const dataset::MemTable& t, int fila, const char* campo)
{
    return t.valueAt(fila, t.fieldIndex(QString::fromLatin1(campo))).toBool();
}

} // namespace

TfImprPuntosLect::TfImprPuntosLect(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fImprPuntosLect"_s);
    setWindowTitle(u"Impresión de puntos de lectura"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);

    auto* grupo = new QGroupBox(u" Grupo "_s, contenido);
    grupo->setObjectName(u"gbGrupo"_s);
    auto* gl = new QVBoxLayout(grupo);
    // The table is given as a lambda, so fcdmConsultas is dereferenced when the lambda runs and
    // not while this argument is being built.
    Grupo = new CampoCodigo(*this, *grupo, u"beCodGrupo"_s, u"edCodGrupo"_s, u"Grupo de puntos de lectura"_s,
                            []() -> dataset::MemTable& { return fcdmConsultas->tbConsGrupoPuntoLect; }, u"TfManConsGrupoPuntoLect"_s,
                            [] { return QString(); });
    Grupo->codigo()->setMaxLength(6);
    gl->addLayout(Grupo->fila());
    // Reloading ticks all the points again, so choosing the group already loaded must do nothing
    // or the user's own ticks would be lost. The trimmed text is compared because m_grupoCargado
    // is stored trimmed.
    Grupo->setTrasElegir([this](bool) {
        if (Grupo->codigo()->text().trimmed() != m_grupoCargado)
            CargaPuntos();
    });
    columna->addWidget(grupo);

    PunLect = CreaListaConTodos(contenido, u" Puntos de lectura "_s, u"chlbPunLect"_s, u"chbTodos"_s, u"Todos"_s);
    columna->addWidget(PunLect.grupo, 1);
    // Ticking the last unticked item ticks "Todos" again.
    connect(PunLect.lista, &widgets::CheckList::itemCheckChanged, this, [this](int, bool marcado) {
        if (marcado && !PunLect.todos->isChecked() && PunLect.lista->allChecked())
            PunLect.todos->setChecked(true);
    });

    AnadeBotonesImprimirCerrar(contenido, *columna, bImprimir, bCerrar, [this] { bImprimirClick(); });
    setContenido(contenido);
    resize(520, 480);
}

TfImprPuntosLect::~TfImprPuntosLect() = default;

void TfImprPuntosLect::FormCreate()
{
    TfFormBase::FormCreate();
    CargaPuntos();
}

void TfImprPuntosLect::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    AyudasImpresion(*this, {}, {PunLect.todos, PunLect.lista}, bImprimir, bCerrar);
}

// Active tracking points in code order; for users other than the central ones ("2", "3"), the
// session's branch's alone and none kept for administrators.
void TfImprPuntosLect::CargaPuntos()
{
    dataset::MemTable& puntos = fcdmConsultas->tbConsPuntoLect;
    // Closed and opened at each load, so the filter below runs over freshly opened rows.
    puntos.close();
    puntos.open();
    const bool central = SesionActiva.TipoUsuario == u"2" || SesionActiva.TipoUsuario == u"3";
    const QString grupo = Grupo->codigo()->text().trimmed();
    QList<PuntoLectura> lista;
    for (int i = 0; i < puntos.recordCount(); ++i) {
        if (!marcaPuntoLect(puntos, i, "B_ACTIVO") || !marcaPuntoLect(puntos, i, "B_TRACKING"))
            continue;
        const QString agencia = textoPuntoLect(puntos, i, "V_COD_AGE");
        if (!central && (marcaPuntoLect(puntos, i, "B_SOLO_ADMIN") || agencia != SesionActiva.CodAgencia))
            continue;
        // An empty group field lets points of all groups through; otherwise the row's group must
        // equal the trimmed text exactly.
        if (!grupo.isEmpty() && textoPuntoLect(puntos, i, "V_COD_GRUPO") != grupo)
            continue;
        lista.append({textoPuntoLect(puntos, i, "V_COD"), agencia, textoPuntoLect(puntos, i, "V_DES")});
    }
    // Codes compare as text, not as numbers: "10" comes before "2". Points with equal codes in
    // different branches have no fixed order between them.
    std::sort(lista.begin(), lista.end(), [](const PuntoLectura& a, const PuntoLectura& b) { return a.codigo < b.codigo; });
    PunLect.lista->clearItems();
    m_agencias.clear();
    for (const PuntoLectura& p : lista) {
        // The code is padded to six characters to line up the rest: "A1" gets four spaces before "
        // - [". A longer code is kept whole.
        PunLect.lista->addItem(p.codigo, p.codigo.leftJustified(6) + u" - ["_s + p.agencia + u"]"_s + u" - "_s + p.descripcion, true);
        // Appended in the same pass as the item, since Consulta finds an item's branch by its
        // index alone.
        m_agencias.append(p.agencia);
    }
    PunLect.todos->setChecked(true);
    PunLect.lista->checkAll(true);
    m_grupoCargado = grupo;
}

QString TfImprPuntosLect::Consulta() const
{
    QString fragmento = u"where "_s;
    bool alguno = false;
    for (int i = 0; i < PunLect.lista->itemCount(); ++i) {
        if (!PunLect.lista->isItemChecked(i))
            continue;
        alguno = true;
        // Code and branch are tested as a pair because the same code can be listed for two
        // branches; the code alone would also select the unticked one.
        fragmento += u" (V_COD = "_s + querytext::quoted(PunLect.lista->itemCode(i)) + u" and V_COD_AGE = "_s
                     + querytext::quoted(m_agencias.value(i)) + u") or"_s;
    }
    // Each ticked point ends in "or", so the last two characters are cut. With A1 of branch 01 and
    // B2 of branch 02 ticked, the "or" between the two conditions stays and the one after B2 goes.
    return alguno ? fragmento.chopped(2) : QString();
}

void TfImprPuntosLect::bImprimirClick()
{
    const QString fragmento = Consulta();
    if (fragmento.isEmpty()) {
        MuestraMensaje(rsgInformacion.text(), u"Seleccione al menos un punto de lectura"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    // A click that arrives while an earlier one is still running in this method is dropped. The
    // scope guard clears the flag on each way out, including the return after close().
    if (m_imprimiendo)
        return;
    m_imprimiendo = true;
    const auto libera = qScopeGuard([this] { m_imprimiendo = false; });
    // Asks again after each accepted configuration, since accepting it does not prove that a label
    // printer is now set. Declining closes the form without printing.
    while (FaltaImpresoraEtiquetas()) {
        if (!AbreConfiguracionLocal(NomMenu(), CaptionMenu())) {
            close();
            return;
        }
    }
    dataset::MemTable& impresion = fcdmConsultas->tbConsImprPuntoLect;
    impresion.close();
    impresion.setParam(u"AddSQL"_s, fragmento);
    impresion.open();
    ImprimeInforme(u"ImprPuntoLect"_s, nullptr, 0, false, true, false, false);
}
