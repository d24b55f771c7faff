#include "session/TfConfComunicaciones.h"

#include "base/gorbClaves.h"
#include "base/gorbSistema.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

void AplicaEncriptacionCanal(remoting::HttpChannel& Canal, remoting::EncryptionMethod Metodo, const QString& ClaveEnvio,
                             const QString& ClaveRecepcion, bool Compresion)
{
    remoting::ChannelEncryption encriptacion = Canal.encryption();
    encriptacion.method = Metodo;
    encriptacion.sendKey = ClaveEnvio;
    encriptacion.receiveKey = ClaveRecepcion;
    encriptacion.compress = Compresion;
    Canal.setEncryption(encriptacion);
}

namespace {

struct Grupo {
    QComboBox* metodo;
    QLineEdit* envio;
    QLineEdit* recepcion;
    QCheckBox* compresion;
};

Grupo creaGrupo(QWidget* padre, QVBoxLayout* layout, const QString& titulo, const QString& canal)
{
    auto* caja = new QGroupBox(titulo, padre);
    auto* form = new QFormLayout(caja);
    Grupo g{new QComboBox(caja), new QLineEdit(caja), new QLineEdit(caja), new QCheckBox(u"Usar compresión"_s, caja)};
    g.metodo->setObjectName(u"cbEncript"_s + canal);
    g.metodo->addItems({u"Ninguno"_s, u"Blowfish"_s, u"DES"_s, u"Rijndael"_s, u"TwoFish"_s});
    g.envio->setObjectName(u"edKeyEnv"_s + canal);
    g.recepcion->setObjectName(u"edKeyRec"_s + canal);
    g.compresion->setObjectName(u"chbUsarComp"_s + canal);
    form->addRow(u"Encriptación"_s, g.metodo);
    form->addRow(u"Key enviar"_s, g.envio);
    form->addRow(u"Key recibir"_s, g.recepcion);
    form->addRow(QString(), g.compresion);
    layout->addWidget(caja);
    return g;
}

} // namespace

TfConfComunicaciones::TfConfComunicaciones(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fConfComunicaciones"_s);
    setWindowTitle(u"Encriptación de los canales"_s);
    auto* contenido = new QWidget(this);
    auto* layout = new QVBoxLayout(contenido);
    const Grupo http = creaGrupo(contenido, layout, u" Canal HTTP "_s, u"HTTP"_s);
    const Grupo tcp = creaGrupo(contenido, layout, u" Canal TCP "_s, u"TCP"_s);
    cbEncriptHTTP = http.metodo;
    edKeyEnvHTTP = http.envio;
    edKeyRecHTTP = http.recepcion;
    chbUsarCompHTTP = http.compresion;
    cbEncriptTCP = tcp.metodo;
    edKeyEnvTCP = tcp.envio;
    edKeyRecTCP = tcp.recepcion;
    chbUsarCompTCP = tcp.compresion;
    auto* botones = new QHBoxLayout();
    bAcepta = new QPushButton(u"Aceptar"_s, contenido);
    bAcepta->setObjectName(u"bAcepta"_s);
    bCancela = new QPushButton(u"Cancelar"_s, contenido);
    bCancela->setObjectName(u"bCancela"_s);
    botones->addStretch();
    botones->addWidget(bAcepta);
    botones->addWidget(bCancela);
    layout->addLayout(botones);
    setContenido(contenido);
    connect(bAcepta, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancela, &QPushButton::clicked, this, &QDialog::reject);
    fConfComunicaciones = this;
}

TfConfComunicaciones::~TfConfComunicaciones()
{
    if (creado()) {
        codificaClaves(true);
        EjecutaComando([this] { miGrabaPreferenciasClick(); });
    }
    if (fConfComunicaciones == this)
        fConfComunicaciones = nullptr;
}

remoting::EncryptionMethod TfConfComunicaciones::MetodoDeLista(int indice)
{
    using remoting::EncryptionMethod;
    static const EncryptionMethod metodos[] = {EncryptionMethod::None, EncryptionMethod::Blowfish, EncryptionMethod::DES,
                                               EncryptionMethod::Rijndael, EncryptionMethod::TwoFish};
    return indice >= 0 && indice < 5 ? metodos[indice] : EncryptionMethod::None;
}

void TfConfComunicaciones::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString datos = u"[F12] Aceptar, [Esc] Cancelar"_s;
    for (QWidget* w : QList<QWidget*>{cbEncriptHTTP, edKeyEnvHTTP, edKeyRecHTTP, cbEncriptTCP, edKeyEnvTCP, edKeyRecTCP})
        setAyudaTeclado(w, datos);
    for (QWidget* w : QList<QWidget*>{chbUsarCompHTTP, chbUsarCompTCP})
        setAyudaTeclado(w, u"[Espacio] Marcar/Desmarcar, [F12] Aceptar, [Esc] Cancelar"_s);
    setAyudaTeclado(bAcepta, u"[Intro] Aceptar, [Esc] Cancelar"_s);
    setAyudaTeclado(bCancela, u"[Intro, Esc] Cancelar, [F12] Aceptar"_s);
}

void TfConfComunicaciones::RegistraPreferencias()
{
    TfFormBase::RegistraPreferencias();
    for (QComboBox* c : {cbEncriptHTTP, cbEncriptTCP})
        RegistraPropiedades(c, {u"currentIndex"_s});
    for (QLineEdit* e : {edKeyEnvHTTP, edKeyRecHTTP, edKeyEnvTCP, edKeyRecTCP})
        RegistraPropiedades(e, {u"text"_s});
    for (QCheckBox* c : {chbUsarCompHTTP, chbUsarCompTCP})
        RegistraPropiedades(c, {u"checked"_s});
}

void TfConfComunicaciones::FormCreate()
{
    TfFormBase::FormCreate();
    codificaClaves(false);
}

void TfConfComunicaciones::FormShow()
{
    TfFormBase::FormShow();
    m_foto = valores();
}

bool TfConfComunicaciones::HayCambios() const
{
    return valores() != m_foto;
}

void TfConfComunicaciones::done(int resultado)
{
    if (HayCambios()) {
        const QString pregunta = resultado == QDialog::Accepted ? u"Se van a aplicar los cambios realizados. ¿Desea continuar?"_s
                                                                : u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s;
        if (MuestraMensaje(u"Confirmación"_s, pregunta, MB_ICONQUESTION, MB_YESNO) != IDYES)
            return;
        if (resultado != QDialog::Accepted)
            ponValores(m_foto);
    }
    TfFormBase::done(resultado);
}

std::array<QString, 8> TfConfComunicaciones::valores() const
{
    const auto marca = [](const QCheckBox* c) { return c->isChecked() ? u"1"_s : u"0"_s; };
    return {QString::number(cbEncriptHTTP->currentIndex()), edKeyEnvHTTP->text(), edKeyRecHTTP->text(), marca(chbUsarCompHTTP),
            QString::number(cbEncriptTCP->currentIndex()),  edKeyEnvTCP->text(),  edKeyRecTCP->text(),  marca(chbUsarCompTCP)};
}

void TfConfComunicaciones::ponValores(const std::array<QString, 8>& v)
{
    cbEncriptHTTP->setCurrentIndex(v[0].toInt());
    edKeyEnvHTTP->setText(v[1]);
    edKeyRecHTTP->setText(v[2]);
    chbUsarCompHTTP->setChecked(v[3] == u"1");
    cbEncriptTCP->setCurrentIndex(v[4].toInt());
    edKeyEnvTCP->setText(v[5]);
    edKeyRecTCP->setText(v[6]);
    chbUsarCompTCP->setChecked(v[7] == u"1");
}

void TfConfComunicaciones::codificaClaves(bool codificar)
{
    for (QLineEdit* e : {edKeyEnvHTTP, edKeyRecHTTP, edKeyEnvTCP, edKeyRecTCP})
        e->setText(codificar ? CodificaTexto(e->text()) : DecodificaTexto(e->text()));
}
