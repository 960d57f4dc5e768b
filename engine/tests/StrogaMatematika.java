// Answers the engine's function test with Java's StrictMath, whose results
// are defined bit for bit. Reads blocks from standard input until its end:
// a function code and a count (two little-endian 32-bit integers), then the
// count's arguments (little-endian doubles; two per value for the functions
// of two arguments), and
// writes the count's results as little-endian doubles, raw bits kept.
import java.io.EOFException;
import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.channels.FileChannel;

public final class StrogaMatematika {
    private static final int SIN = 0, COS = 1, TAN = 2, ATAN = 3, COSH = 4, POW = 5, EXP = 6, LOG = 7,
            LOG10 = 8, ASIN = 9, ACOS = 10, ATAN2 = 11, SINH = 12, TANH = 13, SQRT = 14, ABS = 15, FLOOR = 16,
            MIN = 17, MAX = 18;
    private static final int KOMAD = 1 << 16;  // values per read

    public static void main(String[] args) throws IOException {
        FileChannel ulaz = new FileInputStream(FileDescriptor.in).getChannel();
        FileChannel izlaz = new FileOutputStream(FileDescriptor.out).getChannel();
        ByteBuffer zaglavlje = ByteBuffer.allocate(8).order(ByteOrder.LITTLE_ENDIAN);
        ByteBuffer argumenti = ByteBuffer.allocate(16 * KOMAD).order(ByteOrder.LITTLE_ENDIAN);
        ByteBuffer rezultati = ByteBuffer.allocate(8 * KOMAD).order(ByteOrder.LITTLE_ENDIAN);
        while (procitaj(ulaz, zaglavlje, 8, true)) {
            int funkcija = zaglavlje.getInt(0);
            int ostalo = zaglavlje.getInt(4);
            int arnost = funkcija == POW || funkcija == ATAN2 || funkcija == MIN || funkcija == MAX ? 2 : 1;
            while (ostalo > 0) {
                int n = Math.min(ostalo, KOMAD);
                procitaj(ulaz, argumenti, 8 * arnost * n, false);
                rezultati.clear();
                for (int i = 0; i < n; i++) {
                    double x = argumenti.getDouble(8 * arnost * i);
                    double y = arnost == 2 ? argumenti.getDouble(8 * arnost * i + 8) : 0.0;
                    rezultati.putDouble(8 * i, izracunaj(funkcija, x, y));
                }
                rezultati.limit(8 * n);
                while (rezultati.hasRemaining())
                    izlaz.write(rezultati);
                ostalo -= n;
            }
        }
    }

    private static double izracunaj(int funkcija, double x, double y) {
        switch (funkcija) {
        case SIN: return StrictMath.sin(x);
        case COS: return StrictMath.cos(x);
        case TAN: return StrictMath.tan(x);
        case ATAN: return StrictMath.atan(x);
        case COSH: return StrictMath.cosh(x);
        case POW: return StrictMath.pow(x, y);
        case EXP: return StrictMath.exp(x);
        case LOG: return StrictMath.log(x);
        case LOG10: return StrictMath.log10(x);
        case ASIN: return StrictMath.asin(x);
        case ACOS: return StrictMath.acos(x);
        case ATAN2: return StrictMath.atan2(x, y);  // the pair is (y, x), as atan2 takes it
        case SINH: return StrictMath.sinh(x);
        case TANH: return StrictMath.tanh(x);
        case SQRT: return StrictMath.sqrt(x);
        case ABS: return StrictMath.abs(x);
        case FLOOR: return StrictMath.floor(x);
        case MIN: return StrictMath.min(x, y);
        case MAX: return StrictMath.max(x, y);
        default: throw new IllegalArgumentException("unknown function " + funkcija);
        }
    }

    // Fills the first n bytes of b; false at a clean end of input when allowed.
    private static boolean procitaj(FileChannel ulaz, ByteBuffer b, int n, boolean krajDopusten)
            throws IOException {
        b.clear();
        b.limit(n);
        while (b.hasRemaining()) {
            if (ulaz.read(b) < 0) {
                if (krajDopusten && b.position() == 0)
                    return false;
                throw new EOFException("input ends inside a block");
            }
        }
        return true;
    }
}
