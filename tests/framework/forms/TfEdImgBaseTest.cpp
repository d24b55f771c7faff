#include "framework/forms/TfEdImgBase.h"

#include "EditFormsSupport.h"
#include "data/ImageTransfer.h"
#include "base/appStrs.h"
#include "platform/widgets/Memo.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The server's side of the picture calls, as the dialog sees it: what was sent, and the answer.
struct Llamadas {
    QList<ImageTransfer::Imagen> enviadas;
    QStringList borradas;
    bool responde = true;
};

class TransferenciaGrabada : public ImageTransfer {
public:
    explicit TransferenciaGrabada(Llamadas& llamadas) : m_llamadas(llamadas) {}

    Resultado TransfImg(const Imagen& imagen) override
    {
        m_llamadas.enviadas.append(imagen);
        return {m_llamadas.responde, u"6F9619FF-8B86-D011-B42D-00C04FC964FF"_s, core::DateTime(46000.25)};
    }
    void BorraImg(const QString& guidImg, const QString& tipoFic, core::DateTime, const QString& nomTabla) override
    {
        m_llamadas.borradas.append(guidImg + u'|' + tipoFic + u'|' + nomTabla);
    }

private:
    Llamadas& m_llamadas;
};

// The owner's picture list and the dialog opened on it as the image dialogs' openers do.
template <class Base>
class ImagenesTest : public Base {
protected:
    ImagenesTest()
    {
        imagenes.setObjectName(u"tbEnvIncidenciasImg"_s);
        imagenes.setFields(dataset::FieldDefParser::parse(
            u"U_GUID g; U_GUID_ENV_INC g; V_NOM_FIC t100; V_TIPO_FIC t10; V_OBS m; IM_IMAGEN bl; D_FEC_HORA_ALTA dt"_s));
        imagenes.setFetchEnabled(false);
        imagenes.open();
    }

    // With the server's calls recorded, or made on the client data module when grabadas is false.
    std::unique_ptr<TfEdImgBase> abreImagen(TModoDatos modo, bool grabadas = true)
    {
        std::unique_ptr<TfEdImgBase> form(TfFormBase::Nuevo<TfEdImgBase>());
        form->setNomMenu(u"mnAgencias"_s);
        form->setNombreGuidRel(u"U_GUID_ENV_INC"_s);
        form->setNomTabla(u"ENV_INCIDENCIAS"_s);
        form->setValorGuidRel(u"{11111111-2222-3333-4444-555555555555}"_s);
        if (grabadas)
            form->setTransferencia(std::make_unique<TransferenciaGrabada>(llamadas));
        form->dsDADataSource()->setTable(&imagenes);
        form->setModo(modo);
        form->open();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    QString fichero(const QString& nombre, qint64 bytes)
    {
        QFile f(QDir(this->dir.path()).filePath(nombre));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
        return f.fileName();
    }
    void imagenGuardada()
    {
        imagenes.append();
        imagenes.setValue(u"U_GUID"_s, u"{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}"_s);
        imagenes.setValue(u"U_GUID_ENV_INC"_s, u"{11111111-2222-3333-4444-555555555555}"_s);
        imagenes.setValue(u"V_NOM_FIC"_s, u"golpe"_s);
        imagenes.setValue(u"V_TIPO_FIC"_s, u"jpg"_s);
        imagenes.setValue(u"IM_IMAGEN"_s, QByteArray("jpeg bytes"));
        imagenes.setValue(u"D_FEC_HORA_ALTA"_s, core::DateTime(45000.5));
        imagenes.post();
    }

    Llamadas llamadas;
    MemTable imagenes;
};

class TfEdImgBaseTest : public ImagenesTest<EditFormsTest> {
protected:
    TfEdImgBaseTest() { instalaTeclado(); }
};

using TfEdImgBaseServerTest = ImagenesTest<EditFormsServerTest>;

} // namespace

TEST_F(TfEdImgBaseTest, OnlyJpgFilesBelow500KbAreLoaded)
{
    MessageBoxRecorder boxes;
    auto form = abreImagen(TModoDatos::moInsercion);
    const struct {
        const char* nombre;
        qint64 bytes;
        bool aceptado;
        const char* mensaje;
    } casos[] = {
        {"grande.jpg", 512000, false, "El tamaño del fichero no debe superar los 500 KB"},
        {"foto.png", 10, false, "La imagen a cargar debe ser un archivo jpg"},
        {"justo.jpg", 511999, true, ""},
        {"Golpe.JPG", 20, true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        boxes.clear();
        const QByteArray antes = imagenes.value(u"IM_IMAGEN"_s).toBytes();
        form->CargaFichero(fichero(QLatin1String(c.nombre), c.bytes));
        if (c.aceptado) {
            EXPECT_TRUE(boxes.boxes().isEmpty());
            EXPECT_EQ(imagenes.value(u"IM_IMAGEN"_s).toBytes().size(), c.bytes);
            EXPECT_EQ(imagenes.value(u"V_NOM_FIC"_s).toString(), QFileInfo(QLatin1String(c.nombre)).completeBaseName());
            EXPECT_EQ(imagenes.value(u"V_TIPO_FIC"_s).toString(), u"jpg"_s);
        } else {
            ASSERT_EQ(boxes.boxes().size(), 1);
            EXPECT_EQ(boxes.boxes()[0].title, u"Error"_s);
            EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(imagenes.value(u"IM_IMAGEN"_s).toBytes(), antes);
        }
    }
    form->tbtnLimpiarClick();
    EXPECT_TRUE(imagenes.value(u"IM_IMAGEN"_s).isNull());
    EXPECT_EQ(imagenes.value(u"V_NOM_FIC"_s).toString(), QString());
    pulsa(form.get(), Qt::Key_Escape);
}

TEST_F(TfEdImgBaseTest, ANewPictureIsStoredOnTheServerAndTakesItsGuid)
{
    MessageBoxRecorder boxes;
    auto form = abreImagen(TModoDatos::moInsercion);
    EXPECT_EQ(imagenes.value(u"U_GUID_ENV_INC"_s).toString(), u"{11111111-2222-3333-4444-555555555555}"_s);
    pulsa(form.get(), Qt::Key_F12);
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(llamadas.enviadas.size(), 1);
    const ImageTransfer::Imagen& enviada = llamadas.enviadas[0];
    EXPECT_EQ(enviada.guidImg, QString());
    EXPECT_EQ(enviada.guid, u"11111111-2222-3333-4444-555555555555"_s);
    EXPECT_EQ(enviada.tipoFic, u"jpg"_s);
    EXPECT_FALSE(enviada.bytes.has_value()) << "no picture loaded: no stream";
    EXPECT_EQ(enviada.nomTabla, u"ENV_INCIDENCIAS"_s);
    EXPECT_EQ(imagenes.state(), MemTable::State::Browse);
    EXPECT_TRUE(imagenes.value(u"U_GUID"_s).toString().contains(u"6F9619FF"_s, Qt::CaseInsensitive));
    EXPECT_EQ(imagenes.value(u"D_FEC_HORA_ALTA"_s).toDateTime(), core::DateTime(46000.25));

    // A refused picture keeps the dialog open with the values given.
    llamadas.responde = false;
    form = abreImagen(TModoDatos::moEdicion);
    form->mdbObs()->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(form->mdbObs(), u"rayada"_s);
    pulsa(form.get(), Qt::Key_F12);
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, rsErrorGrabarImagen.text());
    EXPECT_EQ(imagenes.value(u"V_OBS"_s).toString(), u"rayada"_s);
    EXPECT_EQ(llamadas.enviadas.last().tipoFicOld, u"jpg"_s) << "the type it had when prepared";
    boxes.queue(QMessageBox::Yes);
    pulsa(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TfEdImgBaseTest, DeletingTheOnlyPictureRemovesItOnTheServerAndCloses)
{
    imagenGuardada();
    MessageBoxRecorder boxes(QMessageBox::Yes);
    auto form = abreImagen(TModoDatos::moEdicion);
    form->botonBarra(u"bbtnBorrar"_s)->trigger();
    EXPECT_EQ(llamadas.borradas, QStringList{u"AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE|jpg|ENV_INCIDENCIAS"_s});
    EXPECT_TRUE(imagenes.isEmpty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);

    // An empty list closes without a call, whatever the result.
    form = abreImagen(TModoDatos::moEdicion);
    pulsa(form.get(), Qt::Key_F12);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(llamadas.enviadas.size(), 0);
}

TEST_F(TfEdImgBaseTest, ConsultationDisablesAcceptAndF12DoesNothing)
{
    imagenGuardada();
    MessageBoxRecorder boxes;
    auto form = abreImagen(TModoDatos::moConsulta);
    EXPECT_FALSE(form->bAcepta()->isEnabled());
    EXPECT_FALSE(form->barBotones()->isVisible());
    pulsa(form.get(), Qt::Key_F12);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(llamadas.enviadas.isEmpty());
    pulsa(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(form->AyudaTeclado(form->bAcepta()), u"[Intro] Aceptar, [Esc] Cancelar"_s);
}

TEST_F(TfEdImgBaseServerTest, AFailedServiceCallKeepsTheDialogOpenAndThePicture)
{
    imagenGuardada();
    MessageBoxRecorder boxes(QMessageBox::Yes);
    auto form = abreImagen(TModoDatos::moEdicion, false);
    // The stand-in server has no picture store: both calls fail there.
    form->botonBarra(u"bbtnBorrar"_s)->trigger();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(imagenes.recordCount(), 1) << "a picture the server did not remove stays";
    pulsa(form.get(), Qt::Key_F12);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(boxes.boxes().size(), 3) << boxes.texts().join(u'|').toStdString();
    const QStringList llamadas = s.llamadas();
    EXPECT_TRUE(llamadas.contains(u"MantenimientosService.BorraImg"_s)) << llamadas.join(u',').toStdString();
    EXPECT_TRUE(llamadas.contains(u"MantenimientosService.TransfImg"_s));
    form->reject();
}
