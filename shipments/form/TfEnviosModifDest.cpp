#include "shipments/form/TfEnviosModifDest.h"

#include "data/TfcdmMantenimientos.h"
#include "framework/base/appStrs.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <initializer_list>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

using TfEnviosModifDestCampos = std::initializer_list<std::pair<const char16_t*, const char16_t*>>;

// The editor's name: its kind's prefix and the field's words without the column prefix, each
// capitalised (V_CP_DES_ANT: cdbeCpDesAnt).
QString tfEnviosModifDestNombre(const QString& prefijo, const QString& campo)
{
    QString nombre = prefijo;
    const QStringList palabras = campo.split(u'_');
    for (qsizetype i = 1; i < palabras.size(); ++i)
        nombre += palabras[i].left(1) + palabras[i].mid(1).toLower();
    return nombre;
}

} // namespace

TfEnviosModifDest::TfEnviosModifDest(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEnviosModifDest"_s);
    setWindowTitle(u"Modificaciones del envío"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    dsEnvios = new widgets::DataSource(this);
    dsEnvios->setObjectName(u"dsEnvios"_s);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    // A group of label and editor pairs, two pairs a line. The editors are disabled: a bound editor
    // takes its read-only state from whether it could write the field.
    const auto grupo = [&](const QString& nombre, const QString& caption, TfEnviosModifDestCampos campos) {
        auto* caja = new QGroupBox(caption, contenido);
        caja->setObjectName(nombre);
        auto* rejilla = new QGridLayout(caja);
        int i = 0;
        for (const auto& [nombreCampo, etiqueta] : campos) {
            const QString campo = QString::fromUtf16(nombreCampo);
            QWidget* control = nullptr;
            widgets::Editor* editor = nullptr;
            if (campo.startsWith(u"SD_")) {
                auto* hora = new widgets::TimeEdit(caja);
                hora->setObjectName(tfEnviosModifDestNombre(u"cdbte"_s, campo));
                control = hora;
                editor = hora;
            } else if (campo.startsWith(u"D_")) {
                auto* fecha = new widgets::DateEdit(caja);
                fecha->setObjectName(tfEnviosModifDestNombre(u"cdbde"_s, campo));
                control = fecha;
                editor = fecha;
            } else {
                auto* texto = new widgets::TextEdit(caja);
                texto->setObjectName(tfEnviosModifDestNombre(u"cdbe"_s, campo));
                control = texto;
                editor = texto;
            }
            control->setEnabled(false);
            dsEnvios->bind(editor, campo);
            auto* l = new QLabel(QString::fromUtf16(etiqueta), caja);
            l->setObjectName(tfEnviosModifDestNombre(u"lb"_s, campo));
            l->setBuddy(control);
            rejilla->addWidget(l, i / 2, (i % 2) * 2);
            rejilla->addWidget(control, i / 2, (i % 2) * 2 + 1);
            ++i;
        }
        rejilla->setColumnStretch(1, 1);
        rejilla->setColumnStretch(3, 1);
        columna->addWidget(caja);
        return caja;
    };
    gbValoresAnteriores = grupo(u"gbValoresAnteriores"_s, u" Valores originales del envío antes de realizarse la primera modificación "_s,
                                {{u"D_FEC_ENTR_ANT", u"Fecha entrega"},
                                 {u"V_PERS_CONTACTO_ANT", u"Persona contacto"},
                                 {u"V_TLF_DES_ANT", u"Teléfono"},
                                 {u"V_CP_DES_ANT", u"C.P."},
                                 {u"V_POB_DES_ANT", u"Población"},
                                 {u"V_DIR_DES_ANT", u"Dirección"},
                                 {u"V_TIPO_VIA_DES_ANT", u"Tipo vía"},
                                 {u"V_NUM_DES_ANT", u"Número"},
                                 {u"V_PISO_DES_ANT", u"Piso"},
                                 {u"V_COD_TIPO_SERV_ANT", u"Tipo servicio"}});
    gbValoresModDes = grupo(u"gbValoresModDes"_s, u" Valores de la última modificación de destinatario del envío "_s,
                            {{u"D_FEC_ENTR_MOD_DES", u"Fecha entrega"},
                             {u"V_PERS_CONTACTO_MOD_DES", u"Persona contacto"},
                             {u"V_TLF_DES_MOD_DES", u"Teléfono"},
                             {u"V_CP_DES_MOD_DES", u"C.P."},
                             {u"V_POB_DES_MOD_DES", u"Población"},
                             {u"V_DIR_DES_MOD_DES", u"Dirección"},
                             {u"V_TIPO_VIA_DES_MOD_DES", u"Tipo vía"},
                             {u"V_NUM_DES_MOD_DES", u"Número"},
                             {u"V_PISO_DES_MOD_DES", u"Piso"}});
    gbValoresDireccionOriginal =
        grupo(u"gbValoresDireccionOriginal"_s, u" Valores originales del envío antes de meter actuación requiere dirección destino "_s,
              {{u"V_CP_DES_ORIGINAL", u"C.P."},
               {u"V_POB_DES_ORIGINAL", u"Población"},
               {u"V_DIR_DES_ORIGINAL", u"Dirección"},
               {u"V_TIPO_VIA_DES_ORIGINAL", u"Tipo vía"},
               {u"V_NUM_DES_ORIGINAL", u"Número"},
               {u"V_PISO_DES_ORIGINAL", u"Piso"}});
    gbValoresHorarioOriginal =
        grupo(u"gbValoresHorarioOriginal"_s, u" Valores originales del envío antes de meter actuación requiere horario concertado "_s,
              {{u"SD_HORA_ENV_INI_ORIGINAL", u"Hora inicio"}, {u"SD_HORA_ENV_FIN_ORIGINAL", u"Hora fin"}});

    chbdbRecDelDes = new widgets::CheckBox(u"Recogida en delegación solicitada"_s, contenido);
    chbdbRecDelDes->setObjectName(u"chbdbRecDelDes"_s);
    chbdbRecDelDes->setEnabled(false);
    dsEnvios->bind(chbdbRecDelDes, u"B_REC_DEL_DES"_s);
    columna->addWidget(chbdbRecDelDes);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bCerrar = new QPushButton(u"Cerrar"_s, contenido);
    bCerrar->setObjectName(u"bCerrar"_s);
    bCerrar->setDefault(true);
    botones->addWidget(bCerrar);
    columna->addLayout(botones);
    setContenido(contenido);

    connect(bCerrar, &QPushButton::clicked, this, &TfEnviosModifDest::reject);
    fEnviosModifDest = this;
}

TfEnviosModifDest::~TfEnviosModifDest()
{
    if (fEnviosModifDest == this)
        fEnviosModifDest = nullptr;
}

void TfEnviosModifDest::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(bCerrar, rsTeclaIntroEscCerrar.text());
}

void TfEnviosModifDest::FormCreate()
{
    TfFormBase::FormCreate();
    if (fcdmMantenimientos)
        dsEnvios->setTable(&fcdmMantenimientos->tbEnvios);
}
