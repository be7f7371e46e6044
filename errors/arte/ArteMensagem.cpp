/*
 * Paints the message window's two pictures with QPainter. Each call paints a new premultiplied
 * ARGB image. FundoMensagem lays a shaded side panel, a top band, a tire, a rule and a frame over
 * white. SinalMensagem draws a warning triangle with an exclamation mark on a transparent ground.
 * DesenhaPneu serves only FundoMensagem and paints the tire in layers, each over the one before.
 */
#include "errors/arte/ArteMensagem.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

// Same values as kBandColor in C_Global_Form5.cpp; the picture's band matches the windows' band
// only while the two agree.
const QColor kBanda(157, 157, 255);      // the band colour of the module's windows
const QColor kBandaEscura(104, 104, 214);
const QColor kMarinho(0, 0, 128);

// Leaves the pen as NoPen and a brush set, so anything the caller draws next must set its own.
void DesenhaPneu(QPainter& p, QPointF centro, double raio)
{
    // Tread blocks round the outside.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(34, 34, 42));
    constexpr int kBlocos = 28;
    for (int i = 0; i < kBlocos; ++i) {
        // save and restore keep each rotation from adding to the last; a block spans -raio-3 to
        // -raio+5, so it stands 3 px out of the rubber.
        p.save();
        p.translate(centro);
        p.rotate(i * 360.0 / kBlocos);
        p.drawRoundedRect(QRectF(-3.2, -raio - 3, 6.4, 8), 1.5, 1.5);
        p.restore();
    }
    QRadialGradient borracha(centro, raio);
    borracha.setColorAt(0.70, QColor(70, 70, 82));
    borracha.setColorAt(1.00, QColor(40, 40, 48));
    p.setBrush(borracha);
    p.drawEllipse(centro, raio, raio);
    // Sidewall groove.
    p.setPen(QPen(QColor(95, 95, 110), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centro, raio * 0.82, raio * 0.82);
    // Rim.
    QLinearGradient aro(centro - QPointF(raio, raio), centro + QPointF(raio, raio));
    aro.setColorAt(0, QColor(236, 236, 244));
    aro.setColorAt(1, QColor(140, 140, 165));
    p.setPen(QPen(QColor(90, 90, 110), 1));
    p.setBrush(aro);
    const double raioAro = raio * 0.55;
    p.drawEllipse(centro, raioAro, raioAro);
    // Hub and wheel nuts.
    p.setBrush(QColor(120, 120, 140));
    p.drawEllipse(centro, raioAro * 0.32, raioAro * 0.32);
    p.setBrush(QColor(70, 70, 88));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        // Starting at -90 degrees puts the first nut straight up, since y grows downward; at raio
        // 50 the rim radius is 27.5 and the nuts sit about 17 px from the centre.
        const double angulo = (i * 72.0 - 90.0) * M_PI / 180.0;
        const QPointF porca = centro + QPointF(std::cos(angulo), std::sin(angulo)) * raioAro * 0.62;
        p.drawEllipse(porca, 2.6, 2.6);
    }
}

}  // namespace

QImage FundoMensagem()
{
    QImage fundo(479, 209, QImage::Format_ARGB32_Premultiplied);
    fundo.fill(Qt::white);
    QPainter p(&fundo);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient painel(0, 0, 0, 209);
    painel.setColorAt(0, kBanda);
    painel.setColorAt(1, kBandaEscura);
    p.fillRect(QRectF(0, 0, 146, 209), painel);
    p.fillRect(QRectF(146, 0, 333, 5), kBanda);
    p.fillRect(QRectF(146, 0, 3, 209), QColor(255, 255, 255, 150));

    // The centre is half of the 146-wide panel, and radius 50 plus 3 px of tread leaves 20 px to
    // the panel's edge.
    DesenhaPneu(p, QPointF(73, 104), 50);

    // A rule between the picture and the message.
    p.setPen(QPen(QColor(210, 210, 240), 1));
    // At y 66.5 the 1-px line lies on one pixel row instead of spreading over two.
    p.drawLine(QPointF(226, 66.5), QPointF(464, 66.5));

    p.setRenderHint(QPainter::Antialiasing, false);
    // The window is one row shorter than the picture: the frame closes
    // inside the rows it shows.
    p.setPen(kMarinho);
    p.setBrush(Qt::NoBrush);
    // Without antialiasing a 1-px pen covers columns 0 to 478 and rows 0 to 207, so row 208 stays
    // white.
    p.drawRect(0, 0, 478, 207);
    return fundo;
}

QImage SinalMensagem()
{
    QImage sinal(48, 49, QImage::Format_ARGB32_Premultiplied);
    sinal.fill(Qt::transparent);
    QPainter p(&sinal);
    p.setRenderHint(QPainter::Antialiasing);

    // A triangle with rounded corners, shaded from amber to orange.
    QPainterPath triangulo;
    triangulo.moveTo(24, 3);
    triangulo.lineTo(46, 44);
    triangulo.lineTo(2, 44);
    triangulo.closeSubpath();
    QLinearGradient cor(0, 3, 0, 44);
    cor.setColorAt(0, QColor(255, 214, 92));
    cor.setColorAt(1, QColor(240, 140, 24));
    // The 3-px pen reaches 1.5 px outside the path, so the stroke spans x 0.5 to 47.5 and stays
    // inside the 48-px width.
    p.setPen(QPen(QColor(150, 80, 10), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(cor);
    p.drawPath(triangulo);

    // The exclamation mark, drawn as shapes.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 30, 0));
    QPainterPath traco;
    traco.moveTo(21, 16);
    traco.lineTo(27, 16);
    traco.lineTo(25.6, 32);
    traco.lineTo(22.4, 32);
    traco.closeSubpath();
    p.drawPath(traco);
    p.drawEllipse(QPointF(24, 37.5), 2.6, 2.6);
    return sinal;
}
