// The link label: its look, its caption rules, how it draws mnemonics and what a click hands to
// the desktop.
#include "OpenUrl.h"
#include "TestMain.h"
#include "UrlLabel.h"

#include <QImage>
#include <QPainter>
#include <QStyle>

using korvanta::TUrlLabel;

namespace {

// Records the addresses that clicks would have opened instead of opening them.
class OpenedUrls {
public:
  OpenedUrls() : FSaved(korvanta::UrlOpener) {
    korvanta::UrlOpener = [this](const QString& address) { FOpened << address; };
  }
  ~OpenedUrls() { korvanta::UrlOpener = FSaved; }
  const QStringList& List() const { return FOpened; }

private:
  std::function<void(const QString&)> FSaved;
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

  // Each row: the label's URL and caption as a form leaves them (URL first, then a caption of
  // its own when not empty), one change, and the caption and URL afterwards.
  void CaptionRules_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("change"); // "url" or "caption"
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("captionAfter");
    QTest::addColumn<QString>("urlAfter");

    const QString site = QStringLiteral("http://www.example.org");
    const QString mail = QStringLiteral("mailto:info@example.org");
    QTest::newRow("url on a new label shows as caption") << "" << "" << "url" << site << site << site;
    QTest::newRow("caption showing the url follows it") << site << "" << "url" << mail << mail << mail;
    QTest::newRow("own caption survives a new url") << site << "Website" << "url" << mail << "Website" << mail;
    QTest::newRow("same url changes nothing") << site << "Website" << "url" << site << "Website" << site;
    QTest::newRow("url comparison is case-sensitive")
        << site << "" << "url" << "HTTP://WWW.EXAMPLE.ORG" << "HTTP://WWW.EXAMPLE.ORG" << "HTTP://WWW.EXAMPLE.ORG";
    QTest::newRow("emptied caption shows the url") << site << "Website" << "caption" << "" << site << site;
    QTest::newRow("emptied caption without url stays empty") << "" << "Website" << "caption" << "" << "" << "";
    QTest::newRow("caption of its own replaces the url") << site << "" << "caption" << "Site" << "Site" << site;
    QTest::newRow("emptied url empties the caption showing it") << site << "" << "url" << "" << "" << "";
    QTest::newRow("emptied url keeps an own caption") << site << "Website" << "url" << "" << "Website" << "";
  }

  void CaptionRules() {
    QFETCH(QString, url);
    QFETCH(QString, caption);
    QFETCH(QString, change);
    QFETCH(QString, value);
    QFETCH(QString, captionAfter);
    QFETCH(QString, urlAfter);

    TUrlLabel label;
    label.SetURL(url);
    if (!caption.isEmpty())
      label.setText(caption);
    if (change == QLatin1String("url"))
      label.SetURL(value);
    else
      label.setText(value);
    QCOMPARE(label.text(), captionAfter);
    QCOMPARE(label.URL(), urlAfter);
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
    QTest::newRow("ampersand hidden, next letter underlined") << "&Info" << "Info";
    QTest::newRow("two ampersands draw one") << "R&&D" << "R&D";
    QTest::newRow("query string of a url") << "http://h/app.php?id=4&action=1" << "http://h/app.php?id=4action=1";
    QTest::newRow("plain text unchanged") << "info@example.org" << "info@example.org";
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

  void ClickOpensTheUrlExactlyAsStored_data() {
    QTest::addColumn<QString>("url");
    QTest::newRow("mail address") << "mailto:info@example.org";
    QTest::newRow("query string") << "http://www.example.org/exe/app.php?id=4&action=1";
    QTest::newRow("blanks kept") << " http://www.example.org/a b ";
    QTest::newRow("escapes kept") << "http://www.example.org/%41%20?q=%26#frag";
    QTest::newRow("shell text stays an address") << "http://x/;rm -rf ~;$(reboot)`id`";
    QTest::newRow("empty url") << "";
  }

  void ClickOpensTheUrlExactlyAsStored() {
    QFETCH(QString, url);
    OpenedUrls opened;
    TUrlLabel label;
    label.SetURL(url);
    label.setText(QStringLiteral("link"));
    label.show();
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(opened.List(), QStringList{url});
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
