// The link label: its look, that its caption goes through the shared caption rules (which
// tests/core/SharedTextsTest.cpp tests), how it draws mnemonics and what a click hands to the
// desktop.
#include "TestMain.h"
#include "UrlLabel.h"

#include <QDesktopServices>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QUrl>

using korvanta::TUrlLabel;

namespace {

// Stands in for the desktop through Qt's URL handler registry: records the addresses that clicks
// hand to it, as they are encoded, or "invalid" for a text that is no valid URL, which the
// desktop would not open. An invalid URL has no scheme.
class OpenedUrls : public QObject {
  Q_OBJECT

public:
  OpenedUrls() {
    for (const QString& scheme : Schemes())
      QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  ~OpenedUrls() override {
    for (const QString& scheme : Schemes())
      QDesktopServices::unsetUrlHandler(scheme);
  }
  const QStringList& List() const { return FOpened; }

public slots:
  void Open(const QUrl& url) {
    FOpened << (url.isValid() ? QString::fromLatin1(url.toEncoded()) : QStringLiteral("invalid"));
  }

private:
  static QStringList Schemes() {
    return {QStringLiteral("http"), QStringLiteral("mailto"), QString()};
  }

  QStringList FOpened;
};

} // namespace

class UrlLabelTest : public QObject {
  Q_OBJECT

private slots:
  void NewLabelLooksLikeALink() {
    QWidget parent;
    TUrlLabel label(&parent);
    QVERIFY(label.font().underline());
    QVERIFY(!label.font().bold());
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
  }

  void KeepsItsFontWhenTheParentsChanges() {
    QWidget parent;
    TUrlLabel label(&parent);
    const QFont own = label.font();
    QFont other(QStringLiteral("DejaVu Serif"));
    other.setPixelSize(own.pixelSize() > 0 ? own.pixelSize() * 2 : 30);
    other.setItalic(true);
    parent.setFont(other);
    QCOMPARE(label.font(), own);
  }

  // A form sets the URL and then the caption, both through the caption rules.
  void CaptionGoesThroughTheSharedRules() {
    TUrlLabel label;
    label.SetURL(QStringLiteral("http://www.example.org"));
    QCOMPARE(label.text(), QStringLiteral("http://www.example.org"));
    label.setText(QStringLiteral("Website"));
    QCOMPARE(label.text(), QStringLiteral("Website"));
    label.setText(QString());
    QCOMPARE(label.text(), QStringLiteral("http://www.example.org"));
    QCOMPARE(label.URL(), QStringLiteral("http://www.example.org"));
  }

  void SizesItselfToItsCaption() {
    TUrlLabel label;
    label.SetURL(QStringLiteral("http://www.example.org/a/much/longer/address"));
    const int width = label.fontMetrics().horizontalAdvance(label.text());
    QCOMPARE(label.width(), width);
  }

  // A caption is drawn as mnemonic text: each row names what a person sees.
  void DrawsCaptionsWithMnemonics_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ampersand hidden, next letter underlined") << "&Info"
                                                              << "Info";
    QTest::newRow("two ampersands draw one") << "R&&D"
                                             << "R&D";
    QTest::newRow("query string of a url") << "http://h/app.php?id=4&action=1"
                                           << "http://h/app.php?id=4action=1";
    QTest::newRow("plain text unchanged") << "info@example.org"
                                          << "info@example.org";
  }

  void DrawsCaptionsWithMnemonics() {
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    TUrlLabel label;
    label.setText(caption);
    QCOMPARE(label.size(), label.fontMetrics().size(0, shown));

    // The label's font is underlined as a whole, so the underline of the mnemonic letter
    // coincides with it: what a person sees is the shown text, drawn plainly.
    QImage expected(label.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
      QPainter painter(&expected);
      painter.setFont(label.font());
      painter.setPen(label.palette().color(QPalette::WindowText));
      painter.drawText(QRect(QPoint(0, 0), label.size()), int(label.alignment()), shown);
    }
    QImage actual(label.size(), QImage::Format_ARGB32_Premultiplied);
    actual.fill(Qt::transparent);
    label.render(&actual, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(actual, expected);
  }

  // A click hands the stored URL to the desktop as a strict URL: escapes stay escaped (only
  // the unreserved "%41" is the same as "A"), and a text that is no valid URL is never opened.
  void ClickHandsTheUrlToTheDesktop_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("handed");
    QTest::newRow("mail address") << "mailto:info@example.org"
                                  << "mailto:info@example.org";
    QTest::newRow("query string") << "http://www.example.org/exe/app.php?id=4&action=1"
                                  << "http://www.example.org/exe/app.php?id=4&action=1";
    QTest::newRow("escapes kept") << "http://www.example.org/%41%20?q=%26#frag"
                                  << "http://www.example.org/A%20?q=%26#frag";
    QTest::newRow("blanks make no url") << " http://www.example.org/a b "
                                        << "invalid";
    QTest::newRow("shell text makes no url") << "http://x/;rm -rf ~;$(reboot)`id`"
                                             << "invalid";
    QTest::newRow("empty url") << ""
                               << "invalid";
  }

  void ClickHandsTheUrlToTheDesktop() {
    QFETCH(QString, url);
    QFETCH(QString, handed);
    OpenedUrls opened;
    TUrlLabel label;
    label.SetURL(url);
    label.setText(QStringLiteral("link"));
    label.show();
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(opened.List(), QStringList{handed});
  }

  void OnlyALeftClickWithinTheLabelOpens() {
    OpenedUrls opened;
    TUrlLabel label;
    label.SetURL(QStringLiteral("http://www.example.org"));
    label.show();
    QTest::mouseClick(&label, Qt::RightButton);
    QTest::mouseClick(&label, Qt::MiddleButton);
    QTest::mousePress(&label, Qt::LeftButton);
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(label.width() + 5, 1));
    QCOMPARE(opened.List(), QStringList());
  }
};

KORVANTA_TEST_MAIN(UrlLabelTest)
#include "UrlLabelTest.moc"
