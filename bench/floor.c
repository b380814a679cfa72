/* The least a process can cost: start, return, exit. */
int main(void)
{
    return 0;
}
